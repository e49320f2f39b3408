// Screen and palette to true colour, with the same 6-to-8-bit scaling the PNG dumps use.
#include "platform/window/screen_colours.h"

#include <cstring>

#include "tools/png/indexed_png.h"

namespace window {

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

void screen_to_argb(const uint8_t* screen, const ArgbColours& colours, void* pixels, int pitch) {
  uint32_t row[screen_width];
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x)
      row[x] = colours[screen[screen_offset(x, y)]];
    std::memcpy(static_cast<uint8_t*>(pixels) + y * pitch, row, sizeof row);
  }
}

}  // namespace window
