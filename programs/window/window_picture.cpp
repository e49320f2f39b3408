// The picture's 4:3 rectangle in the window.
#include "programs/window/window_picture.h"

namespace window {

PixelRect letterbox_rect(int width, int height) {
  if (width <= 0 || height <= 0)
    return {};
  if (width * 3 > height * 4) {
    int w = (height * 4 + 1) / 3;  // height * 4/3, to the nearest pixel
    return {(width - w) / 2, 0, w, height};
  }
  int h = (width * 3 + 2) / 4;  // width * 3/4, to the nearest pixel
  return {0, (height - h) / 2, width, h};
}

}  // namespace window
