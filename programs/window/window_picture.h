// Where the VGA's picture lands in the window: a 4:3 rectangle (each pixel 1.2 times as tall as
// wide, as a VGA monitor shows mode 13h), as large as fits, centred, with black bars on the other
// sides. programs/look/ draws the picture into it.
#pragma once

#include <array>
#include <cstdint>

#include "pc/pc_layout.h"

namespace window {

using DacValues = std::array<uint8_t, dac_values>;

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The picture's rectangle in an output of `width` x `height` pixels, 4:3 to the nearest pixel;
// empty for an empty output.
PixelRect letterbox_rect(int width, int height);

}  // namespace window
