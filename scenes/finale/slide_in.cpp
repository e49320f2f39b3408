// The slide-ins: straight row copies from the picture into the visible screen, n growing by 2 a
// pass. Each pass covers every row of its half before n grows, so the half moves as one.
#include "scenes/finale/slide_in.h"

#include "frame/pacing.h"
#include "frame/picture_files.h"
#include "frame/platform.h"
#include "video/screen.h"

static constexpr uint16_t pass_step = 2;

// Paces the runs: the passes are drawn right after a retrace, a fixed number a frame.
static void pace_pass(uint16_t pass) {
  if (pass % slide_passes_per_retrace == 0)
    wait_retrace();
}

void slide_from_left(Picture picture, uint16_t first_row, uint16_t rows) {
  for (uint16_t pass = 0; pass < slide_passes; ++pass) {
    pace_pass(pass);
    uint16_t n = pass * pass_step;
    for (uint16_t i = 0; i < rows; ++i) {
      uint16_t source = (2 * i + 1) * screen_width - n;  // the last n bytes of row 2i
      screen_copy_far(screen_offset(0, first_row + 2 * i), picture.segment, source, n);
    }
  }
}

void slide_from_right(Picture picture, uint16_t first_row, uint16_t rows) {
  for (uint16_t pass = 0; pass < slide_passes; ++pass) {
    pace_pass(pass);
    uint16_t n = pass * pass_step;
    for (uint16_t i = 0; i < rows; ++i) {
      uint16_t source = (2 * i + 1) * screen_width;  // the first n bytes of row 2i + 1
      uint16_t destination = screen_offset(screen_width - n, first_row + 2 * i);
      screen_copy_far(destination, picture.segment, source, n);
    }
  }
}

void slide_in_finale_pictures() {
  Picture upper = pictures[finale_upper_picture];  // 320 x 100, to screen rows 0-99
  Picture lower = pictures[finale_lower_picture];  // 320 x 90, to screen rows 100-189
  slide_from_left(upper, 0, 50);
  slide_from_right(lower, 101, 45);
  slide_from_left(lower, 100, 45);
  slide_from_right(upper, 1, 50);
}
