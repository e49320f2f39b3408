// Block operations on the screen: one platform call for a picture's rows (one block move for
// full-width rows), a fill per row.
#include "video/screen.h"

#include "pc/platform.h"

void copy_rows(Picture picture, uint16_t source_offset, uint16_t destination_offset, uint16_t width,
               uint16_t rows) {
  // Full-width rows lie end to end on both sides, so a screenful or less is one block move.
  if (width == screen_width && rows <= screen_height) {
    screen_copy_far(destination_offset, picture.segment, source_offset, width * rows);
    return;
  }
  screen_rows_from_far(destination_offset, picture.segment, source_offset, width, rows, width,
                       screen_width);
}

void fill_rect(uint16_t destination_offset, uint16_t width, uint16_t rows, uint8_t colour) {
  for (uint16_t row = 0; row < rows; ++row) {
    screen_fill(destination_offset, width, colour);
    destination_offset += screen_width;
  }
}

void clear_screen() {
  screen_fill(0, screen_bytes, 0);
}
