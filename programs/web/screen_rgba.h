// The VGA's picture for a canvas: each screen byte through the 6-bit DAC palette, as the RGBA
// bytes an ImageData holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pc/pc_layout.h"

namespace web {

constexpr size_t rgba_bytes = size_t{screen_bytes} * 4;

// Converts the 64000 screen bytes into 320 x 200 opaque RGBA pixels at `rgba`.
void screen_to_rgba(const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                    uint8_t* rgba);

}  // namespace web
