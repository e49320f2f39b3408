// The DAC's one 6-to-8-bit rule, and the canvas's colours by it.
#include "programs/web/screen_rgba.h"

#include <gtest/gtest.h>

#include <vector>

#include "files/indexed_png.h"
#include "platform/host/vga_dac.h"

namespace web {
namespace {

// The content tools keep their own copy of the DAC rule; it must give what the players give.
TEST(DacRule, EveryLevelScalesAsTheContentToolsScaleIt) {
  for (uint8_t value = 0; value <= dac_channel_max; ++value)
    EXPECT_EQ(host::dac_level_8bit(value), png_io::dac_to_8bit(value)) << int{value};
  EXPECT_EQ(host::dac_level_8bit(0), 0);
  EXPECT_EQ(host::dac_level_8bit(1), 4);     // 255 / 63 = 4.05
  EXPECT_EQ(host::dac_level_8bit(32), 130);  // 129.5, rounded up
  EXPECT_EQ(host::dac_level_8bit(63), 255);
}

TEST(DacRule, PaletteTableKeepsEachColoursChannelsInOrder) {
  std::array<uint8_t, dac_values> dac{};
  for (size_t i = 0; i < dac_values; ++i)
    dac[i] = static_cast<uint8_t>((i * 7) % 64);
  auto palette = host::dac_palette_8bit(dac);
  auto packed = host::dac_pixel_table(
      dac, [](uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; });
  for (size_t i = 0; i < dac_colours; ++i) {
    for (size_t c = 0; c < 3; ++c)
      ASSERT_EQ(palette[i * 3 + c], host::dac_level_8bit(dac[i * 3 + c])) << i << " " << c;
    ASSERT_EQ(packed[i], uint32_t{palette[i * 3]} << 16 | uint32_t{palette[i * 3 + 1]} << 8 |
                             palette[i * 3 + 2])
        << i;
  }
}

TEST(ScreenRgba, EachPixelTakesItsColourFromTheDac) {
  std::vector<uint8_t> screen(screen_bytes, 0);
  screen[1] = 1;
  screen[screen_bytes - 1] = 255;
  std::array<uint8_t, dac_values> dac{};
  dac[0] = 63;                                              // colour 0: red
  dac[3 + 1] = 32;                                          // colour 1: half green
  dac[255 * 3] = dac[255 * 3 + 1] = dac[255 * 3 + 2] = 63;  // colour 255: white
  std::vector<uint8_t> rgba(rgba_bytes, 7);
  screen_to_rgba(screen.data(), dac, rgba.data());
  auto pixel = [&rgba](size_t i) { return std::vector<uint8_t>(&rgba[i * 4], &rgba[i * 4 + 4]); };
  EXPECT_EQ(pixel(0), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(1), (std::vector<uint8_t>{0, 130, 0, 255}));
  EXPECT_EQ(pixel(2), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(screen_bytes - 1), (std::vector<uint8_t>{255, 255, 255, 255}));
}

}  // namespace
}  // namespace web
