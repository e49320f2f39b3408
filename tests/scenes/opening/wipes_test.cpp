// The writer's wipes on a patterned screen: the order in which rows or columns are exchanged and
// then cleared, one pair a frame, and what they leave alone.
#include "scenes/opening/wipes.h"

#include <functional>

#include "tests/scenes/opening/opening_fixture.h"

namespace {

class WipesTest : public OpeningTest {
 protected:
  void SetUp() override {
    pattern_screen();
    original = screen_now();
    writer = {200, 250, 130};
  }
  uint8_t was(int x, int y) const { return original[screen_offset(x, y)]; }
  // Each frame's check runs as its retrace begins, when that frame's pair has been done.
  void check_each_frame(std::function<void(int frame)> check) {
    pc.hooks.retrace_started = [check](uint64_t frame) { check(int(frame)); };
  }
  std::vector<uint8_t> original;
};

TEST_F(WipesTest, FoldExchangesRows8And109InwardsThenClearsThemInTheSameOrder) {
  check_each_frame([this](int frame) {
    if (frame <= 50) {
      int k = frame - 1;
      int upper = 8 + 2 * k, lower = 109 - 2 * k;
      for (int x = 0; x < screen_width; ++x) {
        ASSERT_EQ(pixel(x, upper), was(x, lower)) << frame << " x " << x;
        ASSERT_EQ(pixel(x, lower), was(x, upper)) << frame << " x " << x;
        if (k < 49) {  // the next pair is still as it was
          ASSERT_EQ(pixel(x, upper + 2), was(x, upper + 2)) << frame;
          ASSERT_EQ(pixel(x, lower - 2), was(x, lower - 2)) << frame;
        }
      }
    } else {
      int k = frame - 51;
      for (int x = 0; x < screen_width; ++x) {
        ASSERT_EQ(pixel(x, 8 + 2 * k), 0) << frame;
        ASSERT_EQ(pixel(x, 109 - 2 * k), 0) << frame;
        if (k < 49) {  // still upside down
          ASSERT_EQ(pixel(x, 10 + 2 * k), was(x, 117 - (10 + 2 * k))) << frame;
        }
      }
    }
    if (frame == 50) {
      // The band stands upside down: row r holds what row 117 - r held, but for rows 9 and 108.
      for (int y = 8; y <= 109; ++y) {
        int from = (y == 9 || y == 108) ? y : 117 - y;
        for (int x = 0; x < screen_width; ++x)
          ASSERT_EQ(pixel(x, y), was(x, from)) << "row " << y << " x " << x;
      }
    }
  });
  fold_wipe();
  EXPECT_EQ(frames(), 100u);
  for (int y = 0; y < screen_height; ++y) {
    bool cleared = y >= 8 && y <= 109 && y != 9 && y != 108;
    for (int x = 0; x < screen_width; ++x)
      ASSERT_EQ(pixel(x, y), cleared ? 0 : was(x, y)) << x << "," << y;
  }
  EXPECT_EQ(writer.x, 10);
  EXPECT_EQ(writer.y, 10);
  EXPECT_EQ(writer.cursor, 200);
}

TEST_F(WipesTest, MirrorExchangesColumns0And319InwardsThenClearsThemInTheSameOrder) {
  check_each_frame([this](int frame) {
    if (frame <= 160) {
      int k = frame - 1;
      int left = 2 * k, right = 319 - 2 * k;
      for (int y = 0; y < 100; ++y) {
        ASSERT_EQ(pixel(left, y), was(right, y)) << frame << " y " << y;
        ASSERT_EQ(pixel(right, y), was(left, y)) << frame << " y " << y;
        if (k < 159) {
          ASSERT_EQ(pixel(left + 2, y), was(left + 2, y)) << frame;
          ASSERT_EQ(pixel(right - 2, y), was(right - 2, y)) << frame;
        }
      }
    } else {
      int k = frame - 161;
      for (int y = 0; y < 100; ++y) {
        ASSERT_EQ(pixel(2 * k, y), 0) << frame;
        ASSERT_EQ(pixel(319 - 2 * k, y), 0) << frame;
        if (k < 159) {
          ASSERT_EQ(pixel(2 * k + 2, y), was(319 - (2 * k + 2), y)) << frame;
        }
      }
    }
    if (frame == 160) {
      for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < screen_width; ++x)
          ASSERT_EQ(pixel(x, y), was(319 - x, y)) << x << "," << y;
      }
    }
  });
  mirror_wipe();
  EXPECT_EQ(frames(), 320u);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x)
      ASSERT_EQ(pixel(x, y), y < 100 ? 0 : was(x, y)) << x << "," << y;
  }
  EXPECT_EQ(writer.x, 10);
  EXPECT_EQ(writer.y, 10);
}

}  // namespace
