// Palette programming, one colour at a time through the DAC ports.
#include "video/palette.h"

#include "pc/pc_layout.h"
#include "pc/platform.h"

static constexpr Colour black = {0, 0, 0};
// Zeros in the program's cleared data, not in its file.
static Palette black_palette;

static const uint8_t* channels(const Palette& palette) {
  return &palette.colours[0].red;
}

void set_palette(const Palette& palette) {
  dac_write_colours(channels(palette), 0, 255, false);
  write_colour(0, black);
}

void blank_palette() {
  dac_write_colours(channels(black_palette), 255, 255, true);
}
