// The interlace curtain's walk over the picture lines: every third call, even lines up, odd lines
// down, and the erase that continues from where stage A left it.
#include "scenes/opening/curtain.h"

#include "tests/scenes/opening/opening_fixture.h"

namespace {

class CurtainTest : public OpeningTest {
 protected:
  void SetUp() override { load_demo_picture(curtain_picture); }
  bool row_shows_line(int row, int line) {
    for (int x = 0; x < screen_width; ++x) {
      if (pixel(x, row) != picture_byte(curtain_picture, line * screen_width + x))
        return false;
    }
    return true;
  }
  bool row_is(int row, uint8_t colour) {
    for (int x = 0; x < screen_width; ++x) {
      if (pixel(x, row) != colour)
        return false;
    }
    return true;
  }
  void fill_rows(int first, int last, uint8_t colour) {
    for (int y = first; y <= last; ++y) {
      for (int x = 0; x < screen_width; ++x)
        screen_write(static_cast<uint16_t>(screen_offset(x, y)), colour);
    }
  }
};

TEST_F(CurtainTest, FirstStepOnTheThirdCallDrawsLine84OnRow199) {
  curtain_step(CurtainMode::draw);
  curtain_step(CurtainMode::draw);
  EXPECT_TRUE(row_is(199, 0));
  EXPECT_EQ(curtain.line, 84);
  curtain_step(CurtainMode::draw);
  EXPECT_TRUE(row_shows_line(199, 84));
  EXPECT_TRUE(row_is(198, 0));
  EXPECT_TRUE(row_is(197, 0));
  EXPECT_EQ(curtain.line, 82);
  EXPECT_EQ(frames(), 0u);  // the curtain waits for nothing
}

TEST_F(CurtainTest, EachStepActsOnItsLineAndMovesOn) {
  struct Case {
    uint16_t line;
    CurtainDirection direction;
    uint16_t next_line;
    CurtainDirection next_direction;
  };
  using enum CurtainDirection;
  const Case cases[] = {
      {84, descending, 82, descending}, {4, descending, 2, descending},
      {2, descending, 1, ascending},  // after the last even line the first odd one
      {1, ascending, 3, ascending},     {81, ascending, 83, ascending},
      {83, ascending, 84, descending},  // after the last odd line the cycle starts again
  };
  for (const Case& c : cases) {
    curtain = {c.line, c.direction, 2, 3};  // the next call steps
    curtain_step(CurtainMode::draw);
    EXPECT_TRUE(row_shows_line(c.line + 115, c.line)) << c.line;
    EXPECT_EQ(curtain.line, c.next_line) << c.line;
    EXPECT_EQ(curtain.direction, c.next_direction) << c.line;
    EXPECT_EQ(curtain.delay_count, 0) << c.line;
  }
}

TEST_F(CurtainTest, OneCycleOf252CallsShowsEveryLineButLineZero) {
  std::vector<int> order;
  for (int call = 1; call <= 252; ++call) {
    if (call % 3 == 0)
      order.push_back(curtain.line);
    curtain_step(CurtainMode::draw);
  }
  std::vector<int> expected;
  for (int line = 84; line >= 2; line -= 2)
    expected.push_back(line);
  for (int line = 1; line <= 83; line += 2)
    expected.push_back(line);
  EXPECT_EQ(order, expected);
  for (int line = 1; line <= 84; ++line)
    EXPECT_TRUE(row_shows_line(line + 115, line)) << line;
  EXPECT_TRUE(row_is(115, 0));  // picture line 0 is never shown
  EXPECT_EQ(curtain.line, 84);
  EXPECT_EQ(curtain.direction, CurtainDirection::descending);
}

TEST_F(CurtainTest, EraseAfterStageAStartsAtLine77AscendingAndClearsEveryLine) {
  for (int call = 0; call < 1500; ++call)
    curtain_step(CurtainMode::draw);
  // 500 steps: five cycles of 84 and 80 steps more.
  EXPECT_EQ(curtain.line, 77);
  EXPECT_EQ(curtain.direction, CurtainDirection::ascending);
  EXPECT_EQ(curtain.delay_count, 0);
  fill_rows(100, 199, 201);  // what the scroller and the writer may have left
  for (int call = 0; call < 3; ++call)
    curtain_step(CurtainMode::erase);
  EXPECT_TRUE(row_is(77 + 115, 0));
  EXPECT_TRUE(row_is(79 + 115, 201));
  EXPECT_TRUE(row_is(75 + 115, 201));
  for (int call = 3; call < 255; ++call)
    curtain_step(CurtainMode::erase);
  for (int row = 116; row <= 199; ++row)
    EXPECT_TRUE(row_is(row, 0)) << row;
  EXPECT_TRUE(row_is(115, 201));  // above the curtain nothing is touched
  // 85 steps: line 77 was cleared twice and the walk stands after it.
  EXPECT_EQ(curtain.line, 79);
  EXPECT_EQ(curtain.direction, CurtainDirection::ascending);
}

}  // namespace
