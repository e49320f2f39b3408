// Palette programming, one colour at a time through the DAC ports.
#include "video/palette.h"

#include "frame/pc_layout.h"
#include "frame/platform.h"

static constexpr Colour black = {0, 0, 0};

void set_palette(const Palette& palette) {
  for (uint16_t index = 0; index <= 254; ++index) {
    write_colour(static_cast<uint8_t>(index), palette.colours[index]);
  }
  write_colour(0, black);
}

void blank_palette() {
  for (uint16_t index = 255; index >= 1; --index)
    write_colour(static_cast<uint8_t>(index), black);
}
