// Palettes and the palette hardware: 256 colours of 6-bit red, green and blue, written one colour
// at a time through the DAC's index and data ports.
#pragma once

#include <stdint.h>

#include "pc/pc_layout.h"
#include "pc/platform.h"

struct Colour {
  uint8_t red;    // 0-63
  uint8_t green;  // 0-63
  uint8_t blue;   // 0-63
};

struct Palette {
  Colour colours[256];
};

// Programs colours 0-254 from `palette`, then colour 0 as black; colour 255 is left alone.
void set_palette(const Palette& palette);
// Programs colours 255 down to 1 as black; colour 0 is left alone.
void blank_palette();
static_assert(sizeof(Colour) == 3, "a colour is its red, green and blue bytes, in that order");
static_assert(sizeof(Palette) == 768, "a palette is its colours' channels end to end");

// Writes one colour to the DAC: index, then red, green, blue. Inline: the fades and the palette
// loops write 255 colours in a frame.
inline void write_colour(uint8_t index, const Colour& colour) {
  port_out(dac_write_index_port, index);
  // Red, green, blue: one string output is three port writes for the price of one call.
  port_out_bytes(dac_data_port, reinterpret_cast<const uint8_t*>(&colour), 3);
}
