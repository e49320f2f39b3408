// Turning the VGA's picture into true colour: each screen byte through the 6-bit DAC palette.
#pragma once

#include <array>
#include <cstdint>

#include "frame/pc_layout.h"

namespace window {

using DacValues = std::array<uint8_t, dac_values>;
using ArgbColours = std::array<uint32_t, dac_colours>;

// The DAC's colours as 0xAARRGGBB, opaque, channels scaled from 6 to 8 bits.
ArgbColours dac_argb(const DacValues& dac);

// Converts the mode 13h screen bytes into rows of 0xAARRGGBB; `pitch` is bytes per output row.
void screen_to_argb(const uint8_t* screen, const ArgbColours& colours, void* pixels, int pitch);

}  // namespace window
