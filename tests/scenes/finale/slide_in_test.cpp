// The slide-ins on pattern pictures over a marked screen: which rows each run moves, the comb
// halfway, the pace, and the two pictures in place after the four runs.
#include "scenes/finale/slide_in.h"

#include <vector>

#include "pc/pc_layout.h"
#include "system/picture_files.h"
#include "tests/support/machine_test.h"

namespace {

constexpr uint64_t frames_per_run =
    (slide_passes + slide_passes_per_retrace - 1) / slide_passes_per_retrace;

class SlideInTest : public MachineTest {
 protected:
  void SetUp() override {
    load_demo_picture(finale_upper_picture);
    load_demo_picture(finale_lower_picture);
    bios_set_mode(video_mode_graphics);
    mark_screen();
  }
  void mark_screen() {
    for (int offset = 0; offset < screen_bytes; ++offset)
      screen_write(offset, marker(offset));
  }
  // What the screen held before: values no pattern picture has at the same place.
  static uint8_t marker(int offset) { return static_cast<uint8_t>(251 + offset % 5); }
  static uint8_t upper(int x, int row) {
    return picture_byte(finale_upper_picture, row * screen_width + x);
  }
  static uint8_t lower(int x, int row) {
    return picture_byte(finale_lower_picture, row * screen_width + x);
  }

  // Screen row `y` holds `picture_row` of a picture in columns [from, to) and the marker elsewhere.
  void expect_row(const std::vector<uint8_t>& screen, int y, uint8_t (*picture)(int, int),
                  int picture_row, int from, int to, int picture_x_at_from) {
    for (int x = 0; x < screen_width; ++x) {
      int offset = screen_offset(x, y);
      uint8_t expected =
          x >= from && x < to ? picture(picture_x_at_from + x - from, picture_row) : marker(offset);
      ASSERT_EQ(screen[offset], expected) << "screen (" << x << ", " << y << ")";
    }
  }
  std::vector<uint8_t> screen() const { return screen_now(); }
};

TEST_F(SlideInTest, OneRunMovesEveryOtherRowToTheFullWidth) {
  struct Case {
    const char* what;
    bool from_left;
    bool upper_picture;
    int first_row, rows;
  };
  const Case cases[] = {
      {"run 1", true, true, 0, 50},
      {"run 2", false, false, 101, 45},
      {"run 3", true, false, 100, 45},
      {"run 4", false, true, 1, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mark_screen();
    Picture picture = pictures[c.upper_picture ? finale_upper_picture : finale_lower_picture];
    uint64_t start = pc.retraces();
    (c.from_left ? slide_from_left : slide_from_right)(picture, c.first_row, c.rows);
    EXPECT_EQ(pc.retraces() - start, frames_per_run);
    std::vector<uint8_t> now = screen();
    int first_picture_row = c.from_left ? 0 : 1;
    for (int y = 0; y < screen_height; ++y) {
      int i = (y - c.first_row) / 2;
      bool moved = y >= c.first_row && (y - c.first_row) % 2 == 0 && i < c.rows;
      if (moved) {
        expect_row(now, y, c.upper_picture ? upper : lower, first_picture_row + 2 * i, 0,
                   screen_width, 0);
      } else {
        expect_row(now, y, upper, 0, 0, 0, 0);  // untouched
      }
    }
  }
}

// Passes drawn before a run's w-th retrace wait: one wait before every group of passes, so the
// screen a retrace shows holds the group before it.
int width_shown_at_wait(int w) {
  int passes = slide_passes_per_retrace * (w - 1);
  return passes == 0 ? 0 : 2 * (passes - 1);
}

TEST_F(SlideInTest, MidRunTheMovedRowsShowTheEdgeThatEntersFirst) {
  struct Case {
    bool from_left;
    int wait;
  };
  const int last_wait = static_cast<int>(frames_per_run);
  const Case cases[] = {{true, 1},  {true, 2},  {true, last_wait / 2},  {true, last_wait},
                        {false, 1}, {false, 2}, {false, last_wait / 2}, {false, last_wait}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from_left ? "left" : "right") + ", wait " + std::to_string(c.wait));
    mark_screen();
    std::vector<uint8_t> seen;
    uint64_t start = pc.retraces();
    pc.hooks.retrace_started = [&](uint64_t frame) {
      if (frame == start + c.wait)
        seen = screen();
    };
    (c.from_left ? slide_from_left : slide_from_right)(pictures[finale_upper_picture], 0, 50);
    pc.hooks.retrace_started = nullptr;
    ASSERT_EQ(seen.size(), screen_bytes);
    int n = width_shown_at_wait(c.wait);
    for (int y = 0; y < screen_height; ++y) {
      if (y % 2 == 1 || y >= 100)
        expect_row(seen, y, upper, 0, 0, 0, 0);
      else if (c.from_left)
        expect_row(seen, y, upper, y, 0, n, screen_width - n);  // its right edge enters first
      else
        expect_row(seen, y, upper, y + 1, screen_width - n, screen_width,
                   0);  // its left edge enters first
    }
  }
}

// Halfway through run 2 the lower picture is a comb: its odd rows in from the right as far as the
// pass has come, its even rows still the old screen; the upper picture's even rows are in place.
TEST_F(SlideInTest, HalfwayThroughRunTwoTheLowerPictureIsAComb) {
  std::vector<uint8_t> seen;
  const uint64_t wait = frames_per_run / 2;
  pc.hooks.retrace_started = [&](uint64_t frame) {
    if (frame == frames_per_run + wait)
      seen = screen();
  };
  slide_in_finale_pictures();
  ASSERT_EQ(seen.size(), screen_bytes);
  int n = width_shown_at_wait(static_cast<int>(wait));
  EXPECT_GT(n, 100);
  EXPECT_LT(n, 220);
  for (int y = 0; y < screen_height; ++y) {
    if (y < 100 && y % 2 == 0)
      expect_row(seen, y, upper, y, 0, screen_width, 0);
    else if (y >= 101 && y <= 189 && y % 2 == 1)
      expect_row(seen, y, lower, y - 100, screen_width - n, screen_width, 0);
    else
      expect_row(seen, y, upper, 0, 0, 0, 0);
  }
}

TEST_F(SlideInTest, AfterTheFourRunsBothPicturesStandAndRows190To199AreUntouched) {
  slide_in_finale_pictures();
  EXPECT_EQ(pc.retraces(), 4 * frames_per_run);
  std::vector<uint8_t> now = screen();
  for (int y = 0; y < 100; ++y)
    expect_row(now, y, upper, y, 0, screen_width, 0);
  for (int y = 100; y < 190; ++y)
    expect_row(now, y, lower, y - 100, 0, screen_width, 0);
  for (int y = 190; y < screen_height; ++y)
    expect_row(now, y, upper, 0, 0, 0, 0);
}

}  // namespace
