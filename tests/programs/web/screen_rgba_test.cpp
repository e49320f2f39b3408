// The canvas's colours are the recorder's PNG colours.
#include "programs/web/screen_rgba.h"

#include <gtest/gtest.h>

#include <vector>

#include "files/indexed_png.h"

namespace web {
namespace {

TEST(ScreenRgba, ChannelsScaleAsThePngDumpsDo) {
  // int{value} makes a failure print the level as a number, not as a character.
  for (uint8_t value = 0; value <= dac_channel_max; ++value)
    EXPECT_EQ(dac_channel_8bit(value), png_io::dac_to_8bit(value)) << int{value};
}

TEST(ScreenRgba, EachPixelTakesItsColourFromTheDac) {
  std::vector<uint8_t> screen(screen_bytes, 0);
  screen[1] = 1;
  screen[screen_bytes - 1] = 255;
  std::array<uint8_t, dac_values> dac{};
  dac[0] = 63;                                              // colour 0: red
  dac[3 + 1] = 32;                                          // colour 1: half green
  dac[255 * 3] = dac[255 * 3 + 1] = dac[255 * 3 + 2] = 63;  // colour 255: white
  // Filled with 7, so a byte left unwritten, alpha included, shows up as a mismatch.
  std::vector<uint8_t> rgba(rgba_bytes, 7);
  screen_to_rgba(screen.data(), dac, rgba.data());
  auto pixel = [&rgba](size_t i) { return std::vector<uint8_t>(&rgba[i * 4], &rgba[i * 4 + 4]); };
  EXPECT_EQ(pixel(0), (std::vector<uint8_t>{255, 0, 0, 255}));
  // 32 * 255 / 63 is about 129.5 and comes out as 130; a plain shift left by two would give 128.
  EXPECT_EQ(pixel(1), (std::vector<uint8_t>{0, 130, 0, 255}));
  // Untouched pixels hold index 0, which is an ordinary colour here: red, not black or
  // transparent.
  EXPECT_EQ(pixel(2), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(screen_bytes - 1), (std::vector<uint8_t>{255, 255, 255, 255}));
}

}  // namespace
}  // namespace web
