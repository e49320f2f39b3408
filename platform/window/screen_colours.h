// Turning the VGA's picture into true colour: each screen byte through the 6-bit DAC palette.
#pragma once

#include <array>
#include <cstdint>

namespace window {

// The DAC's 256 colours as 0xAARRGGBB, opaque, channels scaled from 6 to 8 bits.
std::array<uint32_t, 256> dac_colours(const std::array<uint8_t, 768>& dac);

// Converts 320 x 200 screen bytes into rows of 0xAARRGGBB; `pitch` is bytes per output row.
void screen_to_argb(const uint8_t* screen, const std::array<uint32_t, 256>& colours, void* pixels,
                    int pitch);

}  // namespace window
