// Where the 320 x 200 picture goes in a window: 4:3 (each pixel 1.2 times as tall as wide, as a
// VGA monitor shows mode 13h), as large as fits, centred, with black bars on the other sides.
#pragma once

namespace window {

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The picture's rectangle in an output of `width` x `height` pixels; empty for an empty output.
PixelRect letterbox_rect(int width, int height);

}  // namespace window
