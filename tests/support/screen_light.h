// How bright a palette colour looks on a screen, as the art tests measure contrast and fades: the
// DAC's 6-bit channels scaled to 8 bits as the PNGs show them, then sRGB relative luminance.
#pragma once

#include <cmath>
#include <cstdint>

#include "video/palette.h"

namespace screen_light {

inline double luminance(const Colour& c) {
  auto linear = [](uint8_t dac) {
    const double v = ((dac * 255 + 31) / 63) / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

}  // namespace screen_light
