// The wave logo: rows of picture "velmarin.001" copied opaquely at their wave offsets. The
// picture's blank side columns (7, the largest step between neighbouring entries) wipe out what
// a row covered the frame before, so nothing is erased between frames.
#include "scenes/opening/wave_logo.h"

#include "content/motion_tables.h"
#include "pc/pc_layout.h"
#include "system/pacing.h"
#include "system/picture_files.h"
#include "video/screen.h"

constexpr WaveCursors wave_cursors_start = {0, 0, 0};
WaveCursors wave_cursors = wave_cursors_start;

static constexpr uint16_t logo_width = picture_files[logo_picture].width;
static constexpr uint16_t logo_rows = picture_files[logo_picture].rows;
static constexpr uint16_t logo_x = 98;  // plus the row's offset, at least 1
static constexpr uint16_t logo_y = 51;
// The clear is one column narrower than a logo row, one column to its right, and runs six rows
// further down.
static constexpr uint16_t clear_width = logo_width - 1;
static constexpr uint16_t clear_rows = logo_rows + 6;

uint16_t wave_next(uint16_t& cursor) {
  if (wave_table[cursor] == 0)
    cursor = 0;
  return wave_table[cursor++];
}

void wave_logo_frame() {
  wave_next(wave_cursors.start);  // only the move matters
  wave_cursors.draw = wave_cursors.start;
  wave_cursors.clear = wave_cursors.start;
  for (uint16_t row = 0; row < logo_rows; ++row) {
    uint16_t offset = wave_next(wave_cursors.draw);
    copy_rows(pictures[logo_picture], row * logo_width,
              screen_offset(logo_x + offset, logo_y + row), logo_width, 1);
  }
  wait_retrace();
}

void wave_logo_clear() {
  for (uint16_t row = 0; row < clear_rows; ++row) {
    uint16_t offset = wave_next(wave_cursors.clear);
    fill_rect(screen_offset(logo_x + 1 + offset, logo_y + row), clear_width, 1, 0);
  }
}
