// The small palette the art library's checks map into: a grey ramp 1-8 (index i is grey
// 8 * (i - 1) + 7) and pure red, green and blue at 20, 21 and 22.
#pragma once

#include <cstdint>

#include "tools/art/common/art_palette.h"

namespace art {

inline ArtPalette test_palette() {
  ArtPalette p;
  for (int i = 1; i <= 8; ++i) {
    const uint8_t v = static_cast<uint8_t>(8 * (i - 1) + 7);
    p.dac[i] = {v, v, v};
    p.defined[i] = true;
  }
  p.dac[20] = {63, 0, 0};
  p.dac[21] = {0, 63, 0};
  p.dac[22] = {0, 0, 63};
  p.defined[0] = p.defined[20] = p.defined[21] = p.defined[22] = true;
  return p;
}

}  // namespace art
