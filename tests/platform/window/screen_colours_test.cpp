// Screen bytes through the DAC into true colour rows.
#include "platform/window/screen_colours.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame/pc_layout.h"

namespace window {
namespace {

TEST(ScreenColours, DacChannelsScaleToEightBits) {
  DacValues dac{};
  const uint8_t colour_1[3] = {63, 0, 31};
  const uint8_t colour_255[3] = {1, 32, 62};
  // Each colour takes three bytes, red, green and blue, so colour 1 starts at 3 and colour 255 at
  // 765.
  std::copy(colour_1, colour_1 + 3, dac.begin() + 3);
  std::copy(colour_255, colour_255 + 3, dac.begin() + 765);
  ArgbColours colours = dac_argb(dac);
  EXPECT_EQ(colours[0], 0xFF000000u);
  // Multiplying by 4 alone would leave full brightness at 252; the scaling has to reach 255.
  EXPECT_EQ(colours[1], 0xFFFF007Du);    // 63 -> 255, 0 -> 0, 31 -> 125
  EXPECT_EQ(colours[255], 0xFF0482FBu);  // 1 -> 4, 32 -> 130, 62 -> 251
}

TEST(ScreenColours, RowsFollowThePitchAndLeaveThePaddingAlone) {
  std::vector<uint8_t> screen(screen_bytes);
  // 251 is prime and doesn't divide 320, so no two of the 200 rows start with the same byte: row 1
  // starts with 320 - 251 = 69. A row read from the wrong place can't pass for the right one.
  for (size_t i = 0; i < screen.size(); ++i)
    screen[i] = static_cast<uint8_t>(i % 251);
  ArgbColours colours{};
  for (uint32_t i = 0; i < 256; ++i)
    colours[i] = 0xFF000000u | i * 0x010101u;
  constexpr int pitch = 320 * 4 + 16;
  std::vector<uint8_t> pixels(pitch * 200, 0xAB);
  screen_to_argb(screen.data(), colours, pixels.data(), pitch);
  for (int y : {0, 1, 117, 199}) {
    for (int x : {0, 1, 200, 319}) {
      uint32_t pixel;
      std::memcpy(&pixel, pixels.data() + y * pitch + x * 4, 4);
      ASSERT_EQ(pixel, colours[screen[y * 320 + x]]) << x << ", " << y;
    }
    // The first and the last of the 16 padding bytes must keep the 0xAB they were filled with.
    EXPECT_EQ(pixels[y * pitch + 320 * 4], 0xAB) << "row " << y << "'s padding";
    EXPECT_EQ(pixels[y * pitch + pitch - 1], 0xAB) << "row " << y << "'s padding";
  }
}

}  // namespace
}  // namespace window
