// The picture's 4:3 rectangle in windows of various shapes.
#include "programs/window/window_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "pc/pc_layout.h"

namespace window {
namespace {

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

}  // namespace
}  // namespace window
