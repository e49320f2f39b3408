// The VGA's picture for a canvas: each screen byte through the 6-bit DAC palette, as the RGBA
// bytes an ImageData holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pc/pc_layout.h"

namespace web {

constexpr size_t rgba_bytes = size_t{screen_bytes} * 4;

// A DAC channel (0-63) on the 0-255 scale, rounded as the recorder's PNG frames do.
constexpr uint8_t dac_channel_8bit(uint8_t value) {
  return static_cast<uint8_t>((value * 255 + dac_channel_max / 2) / dac_channel_max);
}

// Converts the 64000 screen bytes into 320 x 200 opaque RGBA pixels at `rgba`.
void screen_to_rgba(const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                    uint8_t* rgba);

}  // namespace web
