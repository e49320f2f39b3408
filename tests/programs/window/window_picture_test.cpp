// The picture as the window shows it: screen bytes through the DAC into true colour rows, the 4:3
// rectangle in windows of various shapes, and scaling into a surface, where every pixel of the
// rectangle comes from the picture pixel nearest-neighbour scaling gives it and nothing outside
// the rectangle is touched.
#include "programs/window/window_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "pc/pc_layout.h"

namespace window {
namespace {

TEST(ScreenColours, DacChannelsScaleToEightBits) {
  DacValues dac{};
  const uint8_t colour_1[3] = {63, 0, 31};
  const uint8_t colour_255[3] = {1, 32, 62};
  std::copy(colour_1, colour_1 + 3, dac.begin() + 3);
  std::copy(colour_255, colour_255 + 3, dac.begin() + 765);
  ArgbColours colours = dac_argb(dac);
  EXPECT_EQ(colours[0], 0xFF000000u);
  EXPECT_EQ(colours[1], 0xFFFF007Du);    // 63 -> 255, 0 -> 0, 31 -> 125
  EXPECT_EQ(colours[255], 0xFF0482FBu);  // 1 -> 4, 32 -> 130, 62 -> 251
}

TEST(ScreenColours, RowsFollowThePitchAndLeaveThePaddingAlone) {
  std::vector<uint8_t> screen(screen_bytes);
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
    EXPECT_EQ(pixels[y * pitch + 320 * 4], 0xAB) << "row " << y << "'s padding";
    EXPECT_EQ(pixels[y * pitch + pitch - 1], 0xAB) << "row " << y << "'s padding";
  }
}

TEST(Letterbox, FitsFourByThreeCentred) {
  struct Case {
    int width, height;
    PixelRect rect;
  };
  const Case cases[] = {
      {960, 720, {0, 0, 960, 720}},        // exactly 4:3
      {320, 240, {0, 0, 320, 240}},        // one window pixel per screen pixel across
      {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
      {1280, 1024, {0, 32, 1280, 960}},    // tall: bars above and below
      {800, 1000, {0, 200, 800, 600}},
      {1001, 700, {34, 0, 933, 700}},  // 933.33 rounds down, bars 34 and 34
      {1000, 751, {0, 0, 1000, 750}},  // one spare row goes below
      {321, 100, {94, 0, 133, 100}},   // 133.33
      {1, 1, {0, 0, 1, 1}},            // 0.75 rounds to a whole row
      {0, 720, {}},
      {960, 0, {}},
      {-5, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    PixelRect rect = letterbox_rect(c.width, c.height);
    EXPECT_EQ(rect.x, c.rect.x);
    EXPECT_EQ(rect.y, c.rect.y);
    EXPECT_EQ(rect.w, c.rect.w);
    EXPECT_EQ(rect.h, c.rect.h);
  }
}

TEST(Letterbox, StaysInsideTheWindowAndNearFourByThree) {
  for (int width = 1; width <= 400; width += 7) {
    for (int height = 1; height <= 400; height += 11) {
      PixelRect rect = letterbox_rect(width, height);
      ASSERT_GE(rect.x, 0);
      ASSERT_GE(rect.y, 0);
      ASSERT_LE(rect.x + rect.w, width);
      ASSERT_LE(rect.y + rect.h, height);
      ASSERT_TRUE(rect.w == width || rect.h == height) << "fills one direction";
      ASSERT_LE(std::abs(rect.w * 3 - rect.h * 4), 4) << width << " x " << height;
    }
  }
}

TEST(PictureScaling, EachPixelComesFromItsNearestPicturePixel) {
  std::vector<uint32_t> picture(screen_bytes);
  for (size_t i = 0; i < picture.size(); ++i)
    picture[i] = static_cast<uint32_t>(i * 2654435761u);
  const PixelRect rects[] = {
      {0, 0, 320, 200}, {0, 0, 960, 720}, {37, 5, 400, 300}, {0, 10, 213, 160}, {3, 0, 1, 1}};
  for (const PixelRect& rect : rects) {
    SCOPED_TRACE(testing::Message()
                 << rect.w << " x " << rect.h << " at " << rect.x << ", " << rect.y);
    const int width = rect.x + rect.w + 3;
    const int height = rect.y + rect.h + 2;
    const int pitch = width * 4 + 8;
    std::vector<uint8_t> surface(static_cast<size_t>(pitch) * height, 0xAB);
    scale_picture(picture.data(), surface.data(), pitch, rect);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, &surface[static_cast<size_t>(y) * pitch + x * 4], 4);
        bool inside = x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
        uint32_t expected =
            inside ? picture[(y - rect.y) * 200 / rect.h * 320 + (x - rect.x) * 320 / rect.w]
                   : 0xABABABABu;
        ASSERT_EQ(pixel, expected) << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace window
