// Screen and palette to RGBA: the palette first, then one 32-bit store a pixel.
#include "programs/web/screen_rgba.h"

#include <cstring>

#include "platform/host/vga_dac.h"

namespace web {

void screen_to_rgba(const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                    uint8_t* rgba) {
  auto colours = host::dac_pixel_table(dac, [](uint8_t r, uint8_t g, uint8_t b) {
    return std::array<uint8_t, 4>{r, g, b, 255};
  });
  for (size_t i = 0; i < screen_bytes; ++i)
    std::memcpy(rgba + i * 4, colours[screen[i]].data(), 4);
}

}  // namespace web
