// Colours with the same 6-to-8-bit scaling the PNG dumps use; the scaling's column map once per
// call, rows by look-up or by copying the row above.
#include "programs/window/window_picture.h"

#include <cstring>
#include <vector>

#include "files/indexed_png.h"

namespace window {

// Each colour is three DAC values in the order red, green, blue: colour 2 is read from dac[6] to
// dac[8]. The top byte makes it opaque.
ArgbColours dac_argb(const DacValues& dac) {
  ArgbColours colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    uint32_t r = png_io::dac_to_8bit(dac[i * 3]);
    uint32_t g = png_io::dac_to_8bit(dac[i * 3 + 1]);
    uint32_t b = png_io::dac_to_8bit(dac[i * 3 + 2]);
    colours[i] = 0xFF000000u | r << 16 | g << 8 | b;
  }
  return colours;
}

// `pitch` counts bytes and may exceed a row's 320 * 4 = 1280; what lies beyond the row is left
// alone.
void screen_to_argb(const uint8_t* screen, const ArgbColours& colours, void* pixels, int pitch) {
  uint32_t row[screen_width];
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x)
      row[x] = colours[screen[screen_offset(x, y)]];
    std::memcpy(static_cast<uint8_t*>(pixels) + y * pitch, row, sizeof row);
  }
}

PixelRect letterbox_rect(int width, int height) {
  if (width <= 0 || height <= 0)
    return {};
  // Compares width / height with 4 / 3 without fractions. 1920 x 1080 gives 5760 > 4320: w = 4321
  // / 3 = 1440, with bars 240 wide. 600 x 800 goes below: h = 1802 / 4 = 450, y = 175.
  if (width * 3 > height * 4) {
    int w = (height * 4 + 1) / 3;  // height * 4/3, to the nearest pixel
    return {(width - w) / 2, 0, w, height};
  }
  int h = (width * 3 + 2) / 4;  // width * 3/4, to the nearest pixel
  return {0, (height - h) / 2, width, h};
}

// Nearest-pixel scaling; `rect` must lie within `pixels`, as nothing is clipped.
void scale_picture(const uint32_t* picture, void* pixels, int pitch, const PixelRect& rect) {
  if (rect.w <= 0 || rect.h <= 0)
    return;
  std::vector<uint16_t> columns(rect.w);
  for (int x = 0; x < rect.w; ++x)
    columns[x] = static_cast<uint16_t>(static_cast<long>(x) * screen_width / rect.w);
  uint8_t* base = static_cast<uint8_t*>(pixels) + static_cast<long>(rect.y) * pitch + rect.x * 4;
  int last_row = -1;
  for (int y = 0; y < rect.h; ++y) {
    uint32_t* out = reinterpret_cast<uint32_t*>(base + static_cast<long>(y) * pitch);
    int row = static_cast<int>(static_cast<long>(y) * screen_height / rect.h);
    // At 480 rows, y = 0, 1 and 2 all fall on picture row 0, so the last two are copied. Starting
    // last_row at -1 keeps y = 0 from copying a row above the rectangle.
    if (row == last_row) {
      std::memcpy(out, base + static_cast<long>(y - 1) * pitch, rect.w * 4);
      continue;
    }
    const uint32_t* in = picture + row * screen_width;
    for (int x = 0; x < rect.w; ++x)
      out[x] = in[columns[x]];
    last_row = row;
  }
}

}  // namespace window
