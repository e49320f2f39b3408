// The slide-ins: straight row copies from the picture into the visible screen, n growing by 2 a
// pass. Each pass covers every row of its half before n grows, so the half moves as one.
#include "scenes/finale/slide_in.h"

#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "system/pacing.h"
#include "system/picture_files.h"
#include "video/screen.h"

static constexpr uint16_t pass_step = 2;
static constexpr uint16_t upper_rows = picture_files[finale_upper_picture].rows;
static constexpr uint16_t lower_rows = picture_files[finale_lower_picture].rows;
static constexpr uint16_t lower_top = upper_rows;  // the lower picture right below the upper one
static constexpr uint16_t row_pair = 2 * screen_width;  // a run moves every second row
// The runs take a picture's rows 320 bytes apart.
static_assert(picture_files[finale_upper_picture].width == screen_width);
static_assert(picture_files[finale_lower_picture].width == screen_width);

// Paces the runs: the passes are drawn right after a retrace, a fixed number a frame.
static void pace_pass(uint16_t pass) {
  if (pass % slide_passes_per_retrace == 0)
    wait_retrace();
}

void slide_from_left(Picture picture, uint16_t first_row, uint16_t rows) {
  for (uint16_t pass = 0; pass < slide_passes; ++pass) {
    pace_pass(pass);
    uint16_t n = pass * pass_step;
    // The last n bytes of picture rows 0, 2, ...
    screen_rows_from_far(screen_offset(0, first_row), picture.segment, screen_width - n, n, rows,
                         row_pair, row_pair);
  }
}

void slide_from_right(Picture picture, uint16_t first_row, uint16_t rows) {
  for (uint16_t pass = 0; pass < slide_passes; ++pass) {
    pace_pass(pass);
    uint16_t n = pass * pass_step;
    // The first n bytes of picture rows 1, 3, ...
    screen_rows_from_far(screen_offset(screen_width - n, first_row), picture.segment, screen_width,
                         n, rows, row_pair, row_pair);
  }
}

void slide_in_finale_pictures() {
  Picture upper = pictures[finale_upper_picture];
  Picture lower = pictures[finale_lower_picture];
  slide_from_left(upper, 0, upper_rows / 2);
  slide_from_right(lower, lower_top + 1, lower_rows / 2);
  slide_from_left(lower, lower_top, lower_rows / 2);
  slide_from_right(upper, 1, upper_rows / 2);
}
