// How bright a palette colour looks on a screen, as the art tests measure contrast and fades: the
// DAC's 6-bit channels scaled to 8 bits as the PNGs show them, then sRGB relative luminance.
#pragma once

#include "platform/host/vga_dac.h"
#include "video/palette.h"

namespace screen_light {

inline double luminance(const Colour& c) {
  return host::dac_relative_luminance(c.red, c.green, c.blue);
}

}  // namespace screen_light
