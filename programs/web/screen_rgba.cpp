// Screen and palette to RGBA: the palette first, then one 32-bit store a pixel.
#include "programs/web/screen_rgba.h"

#include <cstring>

namespace web {

void screen_to_rgba(const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                    uint8_t* rgba) {
  std::array<std::array<uint8_t, 4>, dac_colours> colours{};
  for (size_t i = 0; i < dac_colours; ++i) {
    colours[i] = {dac_channel_8bit(dac[i * 3]), dac_channel_8bit(dac[i * 3 + 1]),
                  dac_channel_8bit(dac[i * 3 + 2]), 255};
  }
  for (size_t i = 0; i < screen_bytes; ++i)
    std::memcpy(rgba + i * 4, colours[screen[i]].data(), 4);
}

}  // namespace web
