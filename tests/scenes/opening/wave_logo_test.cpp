// The wave table's choreography and the logo it ripples: which entry each row takes, where the
// wave wraps, and what the clear after stage A leaves.
#include "scenes/opening/wave_logo.h"

#include <cstdlib>

#include "content/motion_tables.h"
#include "tests/scenes/opening/opening_fixture.h"

namespace {

class WaveLogoTest : public OpeningTest {
 protected:
  void SetUp() override { load_demo_picture(logo_picture); }
  static constexpr int logo_width = picture_files[logo_picture].width,
                       logo_rows = picture_files[logo_picture].rows;
  // Row r of the logo stands at (98 + offset, 51 + r), all 62 bytes of it.
  void expect_logo_row(int row, int offset) {
    for (int c = 0; c < logo_width; ++c) {
      ASSERT_EQ(pixel(98 + offset + c, 51 + row), picture_byte(logo_picture, row * logo_width + c))
          << "row " << row << " column " << c << " offset " << offset;
    }
  }
};

TEST(WaveTable, EntriesAtTheBoundariesOfEachRun) {
  struct Entry {
    int index, value;
  };
  const Entry entries[] = {
      {0, 1},     {9, 10},    {10, 9},   {18, 1},   {19, 1},    {34, 44},   {35, 44},   {50, 1},
      {51, 1},    {60, 10},   {80, 81},  {81, 81},  {110, 1},   {111, 5},   {118, 30},  {129, 55},
      {131, 55},  {151, 5},   {152, 5},  {173, 55}, {195, 5},   {196, 5},   {239, 5},   {240, 5},
      {459, 5},   {460, 5},   {470, 25}, {471, 30}, {482, 30},  {483, 25},  {488, 1},   {489, 2},
      {497, 22},  {498, 21},  {508, 1},  {509, 1},  {535, 1},   {536, 2},   {544, 22},  {555, 1},
      {556, 1},   {557, 2},   {576, 1},  {577, 1},  {600, 57},  {601, 60},  {612, 90},  {613, 92},
      {624, 110}, {625, 110}, {669, 10}, {670, 10}, {691, 57},  {692, 60},  {715, 110}, {716, 110},
      {760, 10},  {761, 10},  {782, 57}, {783, 60}, {806, 110}, {807, 110}, {851, 10},  {852, 10},
      {873, 57},  {874, 63},  {879, 81}, {880, 81}, {909, 1},   {910, 0},
  };
  for (const Entry& entry : entries)
    EXPECT_EQ(wave_table[entry.index], entry.value) << "entry " << entry.index;
}

TEST(WaveTable, OffsetsStayInRangeAndNeighboursStayClose) {
  for (unsigned i = 0; i < wave_entries; ++i) {
    EXPECT_GE(wave_table[i], 1) << i;
    EXPECT_LE(wave_table[i], 110) << i;
    // The last entry joins the first: the logo's blank side columns (7) cover every step.
    int next = wave_table[(i + 1) % wave_entries];
    EXPECT_LE(std::abs(wave_table[i] - next), 7) << i;
  }
  EXPECT_EQ(wave_table[wave_entries - 1], wave_table[0]);
  EXPECT_EQ(wave_table[wave_entries], 0);  // the end mark
}

TEST_F(WaveLogoTest, NextReturnsTheEntryAndMovesOnWrappingAtTheEndMark) {
  struct Case {
    uint16_t before, value, after;
  };
  const Case cases[] = {
      {0, 1, 1},      // the first entry
      {1, 2, 2},      //
      {34, 44, 35},   //
      {909, 1, 910},  // the last entry leaves the cursor on the end mark
      {910, 1, 1},    // the end mark is not returned: entry 0 is, and the cursor ends on 1
  };
  for (const Case& c : cases) {
    uint16_t cursor = c.before;
    EXPECT_EQ(wave_next(cursor), c.value) << "from " << c.before;
    EXPECT_EQ(cursor, c.after) << "from " << c.before;
  }
}

TEST_F(WaveLogoTest, FirstFrameStartsAtEntryOneAndEndsInOneRetrace) {
  wave_logo_frame();
  EXPECT_EQ(frames(), 1u);
  EXPECT_EQ(wave_cursors.start, 1);
  // Row 0 takes entry 1 (2), row 54 entry 55 (5).
  for (int row = 0; row < logo_rows; ++row)
    expect_logo_row(row, wave_table[1 + row]);
  expect_logo_row(0, 2);
  expect_logo_row(54, 5);
  // Nothing left of the first row's start or past the last row.
  EXPECT_EQ(pixel(99, 51), 0);
  EXPECT_EQ(pixel(98 + 2 + logo_width, 51), 0);
  for (int x = 0; x < screen_width; ++x)
    ASSERT_EQ(pixel(x, 51 + logo_rows), 0) << x;
}

TEST_F(WaveLogoTest, WaveWrapsThroughTheEndMarkEvery910Frames) {
  for (int frame = 1; frame <= 909; ++frame)
    wave_logo_frame();
  EXPECT_EQ(wave_cursors.start, 909);
  // Start 909: row 0 takes the last entry, row 1 the end mark's stand-in, entry 0.
  expect_logo_row(0, wave_table[909]);
  expect_logo_row(1, wave_table[0]);
  expect_logo_row(2, wave_table[1]);
  wave_logo_frame();  // frame 910: the start stands on the end mark
  EXPECT_EQ(wave_cursors.start, 910);
  for (int row = 0; row < logo_rows; ++row)
    expect_logo_row(row, wave_table[row]);
  wave_logo_frame();  // frame 911 is frame 1 again
  EXPECT_EQ(wave_cursors.start, 1);
  for (int row = 0; row < logo_rows; ++row)
    expect_logo_row(row, wave_table[1 + row]);
}

TEST_F(WaveLogoTest, ClearAfterStageAFollowsTheLastFrameOneColumnInAndSixRowsFurther) {
  for (int frame = 0; frame < 1500; ++frame)
    wave_logo_frame();
  ASSERT_EQ(wave_cursors.start, 590);
  // A marker below the logo shows how far the clear reaches.
  for (int y = 51 + logo_rows; y < 120; ++y) {
    for (int x = 0; x < screen_width; ++x)
      screen_write(screen_offset(x, y), 200);
  }
  uint64_t before = frames();
  wave_logo_clear();
  EXPECT_EQ(frames(), before);  // no wait
  for (int row = 0; row < 61; ++row) {
    int offset = wave_table[590 + row];
    for (int x = 99 + offset; x < 160 + offset; ++x)
      ASSERT_EQ(pixel(x, 51 + row), 0) << "row " << row << " x " << x;
    if (row < logo_rows) {
      // The logo row's first column is left as drawn.
      EXPECT_EQ(pixel(98 + offset, 51 + row), picture_byte(logo_picture, row * logo_width));
    } else {
      EXPECT_EQ(pixel(98 + offset, 51 + row), 200) << row;
      EXPECT_EQ(pixel(160 + offset, 51 + row), 200) << row;
    }
  }
  for (int x = 0; x < screen_width; ++x)
    ASSERT_EQ(pixel(x, 112), 200) << x;
}

}  // namespace
