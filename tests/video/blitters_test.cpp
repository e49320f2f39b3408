// The four glyph copies against a screen filled with a known pattern: exactly the expected
// bytes change, everything else stays.
#include "video/blitters.h"

#include <algorithm>
#include <vector>

#include "tests/support/machine_test.h"

namespace {

// A glyph record built at run time: rows, width, then the pixels.
struct TestGlyph {
  std::vector<uint8_t> bytes;
  TestGlyph(uint16_t width, uint16_t rows, uint8_t (*pixel)(int column, int row)) {
    bytes = {static_cast<uint8_t>(rows), static_cast<uint8_t>(rows >> 8),
             static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8)};
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < width; ++c)
        bytes.push_back(pixel(c, r));
    }
  }
  const Glyph& glyph() const { return *reinterpret_cast<const Glyph*>(bytes.data()); }
  uint8_t at(int column, int row) const { return bytes[4 + row * glyph().width + column]; }
};

uint8_t numbered(int column, int row) {
  return static_cast<uint8_t>(200 + row * 25 + column);
}

class BlitterTest : public MachineTest {
 protected:
  void SetUp() override {
    for (int offset = 0; offset < 64000; ++offset)
      screen_write(offset, background(offset));
    expected.assign(pc.screen(), pc.screen() + 64000);
  }
  static uint8_t background(int offset) { return static_cast<uint8_t>(offset % 13 + 14); }
  void expect_screen() {
    int wrong = 0;
    for (int offset = 0; offset < 64000; ++offset) {
      if (pc.screen()[offset] != expected[offset] && ++wrong <= 5) {
        ADD_FAILURE() << "offset " << offset << " (" << offset % 320 << ", " << offset / 320
                      << "): " << int(pc.screen()[offset]) << ", expected "
                      << int(expected[offset]);
      }
    }
  }
  std::vector<uint8_t> expected;
};

TEST_F(BlitterTest, ClippedCases) {
  struct Case {
    int16_t x;
    uint16_t left_clip, right_clip;
    int first_column, last_column;  // glyph columns written; first > last: none
  };
  const Case cases[] = {
      {-21, 22, 0, 22, 24},  // the last frame of a letter at the left: screen columns 1-3
      {100, 0, 24, 0, 0},    // one column at x
      {100, 0, 0, 0, 24},    // whole
      {317, 0, 24, 0, 0},    // entering at the right: the leftmost column only
      {50, 12, 13, 1, 0},    // visible width 0: nothing
      {50, 13, 13, 1, 0},    // "negative" width: nothing
  };
  const TestGlyph letter(25, 18, numbered);
  for (const Case& c : cases) {
    SetUp();
    blit_clipped(letter.glyph(), c.x, 40, c.left_clip, c.right_clip);
    for (int row = 0; row < 18; ++row) {
      for (int column = c.first_column; column <= c.last_column; ++column) {
        expected[(40 + row) * 320 + c.x + column] = letter.at(column, row);
      }
    }
    SCOPED_TRACE("x " + std::to_string(c.x) + " clips " + std::to_string(c.left_clip) + "/" +
                 std::to_string(c.right_clip));
    expect_screen();
  }
}

TEST_F(BlitterTest, RowsRunOnIntoTheNextScreenRowPastColumn319) {
  const TestGlyph letter(25, 18, numbered);
  blit_opaque(letter.glyph(), 310, 20);
  for (int row = 0; row < 18; ++row) {
    for (int column = 0; column < 25; ++column) {
      expected[(20 + row) * 320 + 310 + column] = letter.at(column, row);
    }
  }
  expect_screen();
  EXPECT_EQ(pixel(0, 21), letter.at(10, 0));  // glyph column 10 of row 0 wraps to (0, 21)
  EXPECT_EQ(pixel(14, 21), letter.at(24, 0));
}

TEST_F(BlitterTest, KeyedSkipsTheKeyColourOnly) {
  for (uint8_t key : {uint8_t{29}, uint8_t{4}}) {
    SetUp();
    const uint8_t other = key == 29 ? 4 : 29;
    // Key pixels on a checkerboard, the others numbered by column (the other key among them).
    std::vector<uint8_t> colours = {other, 5, 6, 7, 8, 9};
    TestGlyph mixed(6, 6, [](int, int) -> uint8_t { return 0; });
    for (int row = 0; row < 6; ++row) {
      for (int column = 0; column < 6; ++column)
        mixed.bytes[4 + row * 6 + column] = (column + row) % 2 ? key : colours[column];
    }
    blit_keyed(mixed.glyph(), 90, 40, key);
    for (int row = 0; row < 6; ++row) {
      for (int column = 0; column < 6; ++column) {
        if (mixed.at(column, row) != key)
          expected[(40 + row) * 320 + 90 + column] = mixed.at(column, row);
      }
    }
    SCOPED_TRACE("key " + std::to_string(key));
    expect_screen();

    TestGlyph blank(6, 6, [](int, int) -> uint8_t { return 0; });
    std::fill(blank.bytes.begin() + 4, blank.bytes.end(), key);
    blit_keyed(blank.glyph(), 200, 100, key);
    expect_screen();  // a space leaves the screen as it was
  }
}

// Odd colours and colour 200 count as background: a table no rule of the demo's would give.
BackgroundTable odd_background() {
  BackgroundTable table = {};
  for (int colour = 0; colour < 256; ++colour)
    table.is_background[colour] = colour % 2 == 1 || colour == 200;
  return table;
}

TEST_F(BlitterTest, BehindWritesOnlyOverTheTablesBackgroundColours) {
  // One row of 256 screen pixels, one of every value, under glyph rows of colours 100 upwards
  // (wrapping past 255); the row is wider than the blitter's near buffer, so its pieces meet inside
  // it.
  for (int value = 0; value < 256; ++value)
    screen_write(10 * 320 + 32 + value, value);
  expected.assign(pc.screen(), pc.screen() + 64000);
  const TestGlyph bar(256, 2, [](int column, int) { return static_cast<uint8_t>(100 + column); });
  const BackgroundTable background = odd_background();
  blit_behind(bar.glyph(), 32, 10, background);
  for (int value = 0; value < 256; ++value) {
    if (background.is_background[value])
      expected[10 * 320 + 32 + value] = bar.at(value, 0);
    // The second row lies over the pattern, whose colours 14-26 include the odd ones.
    int below = 11 * 320 + 32 + value;
    if (background.is_background[expected[below]])
      expected[below] = bar.at(value, 1);
  }
  expect_screen();
}

// Against the rule pixel by pixel, over glyph sizes on either side of four-pixel groups, of the
// near buffer's piece width and of its block of rows, with the screen under each group of four
// made background, the glyph's own pixels, foreground or a mix, so every way through is taken.
TEST_F(BlitterTest, BehindMatchesThePixelRuleOverEveryKindOfGroup) {
  const BackgroundTable background = odd_background();
  const struct {
    uint16_t width, rows;
  } sizes[] = {{1, 6},  {3, 6},  {4, 6},   {5, 6},   {13, 6}, {63, 6},  {64, 6},
               {65, 6}, {70, 6}, {25, 18}, {40, 30}, {64, 9}, {130, 17}};
  for (const auto& size : sizes) {
    SetUp();
    const uint16_t width = size.width;
    TestGlyph glyph(width, size.rows, [](int, int) -> uint8_t { return 0; });
    const uint16_t x = 37;
    const uint16_t y = 120;
    for (int row = 0; row < size.rows; ++row) {
      for (int column = 0; column < width; ++column) {
        uint8_t drawn = static_cast<uint8_t>(column * 7 + row * 3);
        glyph.bytes[4 + row * width + column] = drawn;
        uint8_t shown = 0;
        switch ((column / 4 + row) % 4) {
          case 0:
            shown = static_cast<uint8_t>(2 * column + 1);
            break;  // background
          case 1:
            shown = drawn;
            break;  // the glyph's own
          case 2:
            shown = static_cast<uint8_t>(2 * column + 2);
            break;  // foreground
          default:
            shown = static_cast<uint8_t>(column);
            break;  // a mix
        }
        int offset = (y + row) * 320 + x + column;
        screen_write(offset, shown);
        expected[offset] = background.is_background[shown] ? drawn : shown;
      }
    }
    blit_behind(glyph.glyph(), x, y, background);
    SCOPED_TRACE("glyph " + std::to_string(width) + " x " + std::to_string(size.rows));
    expect_screen();
  }
}

TEST_F(BlitterTest, OpaqueWritesEveryPixelIncludingBlankOnes) {
  const TestGlyph blank(20, 18, [](int, int) -> uint8_t { return 0; });
  blit_opaque(blank.glyph(), 10, 10);
  for (int row = 0; row < 18; ++row) {
    for (int column = 0; column < 20; ++column)
      expected[(10 + row) * 320 + 10 + column] = 0;
  }
  expect_screen();
}

}  // namespace
