// Nearest-neighbour scaling of the converted 320 x 200 picture straight into a 32-bit window
// surface: one look-up per pixel of each distinct source row, copied rows for the rest. Cheaper
// than a general-purpose stretch, which is most of the software renderer's time.
#pragma once

#include <cstdint>

#include "platform/window/letterbox.h"

namespace window {

// Fills `rect` of a surface of 32-bit pixels (`pitch` bytes a row) with the 320 x 200 `picture`;
// destination pixel (x, y) of the rect shows picture pixel (x * 320 / w, y * 200 / h). Pixels
// outside the rect are left alone.
void scale_picture(const uint32_t* picture, void* pixels, int pitch, const PixelRect& rect);

}  // namespace window
