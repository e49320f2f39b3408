// Rectangle copies on the host: one row copy after another, so the machine checks each row as
// the single-row copies do.
#include "frame/pc_layout.h"
#include "frame/platform.h"

void screen_rows_to_near(uint16_t offset, uint8_t* destination, uint16_t width, uint16_t rows) {
  for (uint16_t row = 0; row < rows; ++row) {
    screen_copy_to_near(offset, destination, width);
    offset += screen_width;
    destination += width;
  }
}

void screen_rows_from_near(uint16_t offset, const uint8_t* source, uint16_t width, uint16_t rows) {
  for (uint16_t row = 0; row < rows; ++row) {
    screen_copy_near(offset, source, width);
    offset += screen_width;
    source += width;
  }
}
