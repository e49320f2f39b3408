// The fold and mirror wipes. Each pass walks a pair of rows (or columns) towards each other, one
// pair a frame, so the page is seen folding over or turning. The pairs cross halfway; each pass
// touches every row of the fold's band but 9 and 108, or every column of the mirror's, once.
#include "scenes/opening/wipes.h"

#include "pc/platform.h"
#include "scenes/opening/writer.h"
#include "system/pacing.h"
#include "video/screen.h"

static constexpr uint16_t fold_first_row = 8;
static constexpr uint16_t fold_last_row = 109;
static constexpr uint16_t fold_pairs = 50;
static constexpr uint16_t mirror_rows = 100;
static constexpr uint16_t mirror_pairs = 160;

// The next page starts at the top line again.
static void home_writer() {
  writer.x = writer_home_x;
  writer.y = writer_home_y;
}

static void exchange(uint16_t first, uint16_t second) {
  uint8_t kept = screen_read(first);
  screen_write(first, screen_read(second));
  screen_write(second, kept);
}

static void exchange_rows(uint16_t upper, uint16_t lower) {
  for (uint16_t column = 0; column < screen_width; ++column)
    exchange(screen_offset(column, upper), screen_offset(column, lower));
}

static void exchange_columns(uint16_t left, uint16_t right) {
  for (uint16_t row = 0; row < mirror_rows; ++row)
    exchange(screen_offset(left, row), screen_offset(right, row));
}

void fold_wipe() {
  for (uint16_t k = 0; k < fold_pairs; ++k) {
    exchange_rows(fold_first_row + 2 * k, fold_last_row - 2 * k);
    wait_retrace();
  }
  for (uint16_t k = 0; k < fold_pairs; ++k) {
    fill_rect(screen_offset(0, fold_first_row + 2 * k), screen_width, 1, 0);
    fill_rect(screen_offset(0, fold_last_row - 2 * k), screen_width, 1, 0);
    wait_retrace();
  }
  home_writer();
}

void mirror_wipe() {
  for (uint16_t k = 0; k < mirror_pairs; ++k) {
    exchange_columns(2 * k, screen_width - 1 - 2 * k);
    wait_retrace();
  }
  for (uint16_t k = 0; k < mirror_pairs; ++k) {
    fill_rect(screen_offset(2 * k, 0), 1, mirror_rows, 0);
    fill_rect(screen_offset(screen_width - 1 - 2 * k, 0), 1, mirror_rows, 0);
    wait_retrace();
  }
  home_writer();
}
