// Where and how the VGA's picture lands in the window: each screen byte through the 6-bit DAC
// palette into true colour; a 4:3 rectangle (each pixel 1.2 times as tall as wide, as a VGA
// monitor shows mode 13h), as large as fits, centred, with black bars on the other sides; and
// nearest-neighbour scaling of the converted 320 x 200 picture into that rectangle.
#pragma once

#include <array>
#include <cstdint>

#include "pc/pc_layout.h"

namespace window {

using DacValues = std::array<uint8_t, dac_values>;
using ArgbColours = std::array<uint32_t, dac_colours>;

// The DAC's colours as 0xAARRGGBB, opaque, channels scaled from 6 to 8 bits.
ArgbColours dac_argb(const DacValues& dac);

// Converts the mode 13h screen bytes into rows of 0xAARRGGBB; `pitch` is bytes per output row.
void screen_to_argb(const uint8_t* screen, const ArgbColours& colours, void* pixels, int pitch);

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

// Fills `rect` of a surface of 32-bit pixels (`pitch` bytes a row) with the 320 x 200 `picture`;
// destination pixel (x, y) of the rect shows picture pixel (x * 320 / w, y * 200 / h). Pixels
// outside the rect are left alone. One look-up per pixel of each distinct source row, copied
// rows for the rest: cheaper than a general-purpose stretch, which is most of the software
// renderer's time.
void scale_picture(const uint32_t* picture, void* pixels, int pitch, const PixelRect& rect);

}  // namespace window
