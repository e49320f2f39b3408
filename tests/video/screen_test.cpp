// Block operations: picture rows packed in memory land 320 bytes apart on the screen.
#include "video/screen.h"

#include "pc/platform.h"
#include "tests/support/machine_test.h"

namespace {

// Checks block operations by reading pixels back from the screen: generated pattern files give
// each source byte a predictable value, so a wrong stride or offset shows up as a mismatch. Pixels
// just outside each rectangle are read too, to catch a row or column too many.
class ScreenTest : public MachineTest {};

TEST_F(ScreenTest, CopyRowsTakesPackedRowsToScreenRows) {
  write_pattern_file("channel", 158 * 109, 3);
  Picture channel = load("channel", 158 * 109);
  copy_rows(channel, 0, screen_offset(85, 38), 158, 109);
  for (int row = 0; row < 109; ++row) {
    for (int column = 0; column < 158; ++column) {
      ASSERT_EQ(pixel(85 + column, 38 + row), pattern_byte(row * 158 + column, 3))
          << column << ", " << row;
    }
  }
  // The block covers columns 85-242 and rows 38-146; these three pixels touch its left, right and
  // bottom edges.
  EXPECT_EQ(pixel(84, 38), 0);
  EXPECT_EQ(pixel(243, 146), 0);
  EXPECT_EQ(pixel(85, 147), 0);
}

TEST_F(ScreenTest, CopyRowsFromAnOffsetAndFillRect) {
  write_pattern_file("set", 320 * 170, 5);
  Picture set = load("set", 320 * 170);
  copy_rows(set, 320 * 2, 0, 320, 3);  // picture rows 2-4 to screen rows 0-2
  EXPECT_EQ(pixel(7, 0), pattern_byte(2 * 320 + 7, 5));
  EXPECT_EQ(pixel(319, 2), pattern_byte(4 * 320 + 319, 5));
  EXPECT_EQ(pixel(0, 3), 0);

  fill_rect(screen_offset(85, 38), 158, 109, 29);
  int filled = 0;
  for (int offset = 0; offset < 64000; ++offset)
    filled += pc.screen()[offset] == 29;
  // At least, not exactly, 17222: the pattern rows copied above may hold 29 themselves.
  EXPECT_GE(filled, 158 * 109);
  EXPECT_EQ(pixel(85, 38), 29);
  EXPECT_EQ(pixel(242, 146), 29);
  EXPECT_NE(pixel(243, 146), 29);
  EXPECT_NE(pixel(85, 147), 29);

  clear_screen();
  for (int offset = 0; offset < 64000; ++offset)
    ASSERT_EQ(pc.screen()[offset], 0) << offset;
}

}  // namespace
