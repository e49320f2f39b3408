// The text screen as DOS's console output leaves it.
#include "programs/web/text_screen.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace web {
namespace {

// Writes DOS console bytes to a TextScreen and compares what it then shows, row by row, along with
// the cursor. The rows helper splits the screen's text at its newlines, and padded widens an
// expected text to the full row, because blank cells come back as spaces.
std::vector<std::string> rows(const TextScreen& screen) {
  std::vector<std::string> out;
  std::istringstream text(screen.text());
  for (std::string row; std::getline(text, row);)
    out.push_back(row);
  return out;
}

// The text must not be longer than text_columns: the subtraction is unsigned and would wrap to a
// huge count.
std::string padded(const std::string& text) {
  return text + std::string(text_columns - text.size(), ' ');
}

TEST(TextScreen, StartsBlankWithTheCursorTopLeft) {
  TextScreen screen;
  std::vector<std::string> blank = rows(screen);
  ASSERT_EQ(blank.size(), size_t{text_rows});
  for (const std::string& row : blank)
    EXPECT_EQ(row, std::string(text_columns, ' '));
  EXPECT_EQ(screen.cursor_row(), 0);
  EXPECT_EQ(screen.cursor_column(), 0);
}

TEST(TextScreen, TeletypeControls) {
  struct Case {
    const char* text;
    std::vector<std::string> top;  // the first rows, unpadded
    int row;
    int column;
  };
  // Tabs go to the next multiple of 8, so after "a" the "b" lands in column 8 and leaves the
  // cursor at 9. Backspace moves without erasing and stops at column 0; the bell takes no cell.
  const Case cases[] = {
      {"one\ntwo\n", {"one", "two", ""}, 2, 0},
      {"abc\rX", {"Xbc"}, 0, 1},
      {"a\tb", {"a       b"}, 0, 9},
      {"\tx", {"        x"}, 0, 9},
      {"ab\bc", {"ac"}, 0, 2},
      {"\bq", {"q"}, 0, 1},
      {"be\all", {"bell"}, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    TextScreen screen;
    screen.write(c.text);
    std::vector<std::string> shown = rows(screen);
    for (size_t i = 0; i < c.top.size(); ++i)
      EXPECT_EQ(shown[i], padded(c.top[i])) << "row " << i;
    EXPECT_EQ(screen.cursor_row(), c.row);
    EXPECT_EQ(screen.cursor_column(), c.column);
  }
}

TEST(TextScreen, WrapsAtTheRightEdge) {
  TextScreen screen;
  screen.write(std::string(text_columns, 'x') + "y");
  std::vector<std::string> shown = rows(screen);
  EXPECT_EQ(shown[0], std::string(text_columns, 'x'));
  EXPECT_EQ(shown[1], padded("y"));
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(TextScreen, ScrollsAtTheBottom) {
  TextScreen screen;
  for (int line = 0; line < text_rows + 2; ++line)
    screen.write("line " + std::to_string(line) + "\n");
  std::vector<std::string> shown = rows(screen);
  // 27 lines and the cursor's empty line: the first three scrolled away.
  EXPECT_EQ(shown[0], padded("line 3"));
  EXPECT_EQ(shown[text_rows - 2], padded("line 26"));
  EXPECT_EQ(shown[text_rows - 1], padded(""));
  EXPECT_EQ(screen.cursor_row(), text_rows - 1);
}

TEST(TextScreen, ShowsCodePage437Glyphs) {
  TextScreen screen;
  screen.write("\xC9\xCD\xBB \x01 \x7F \xE1");
  // The 20 counts UTF-8 bytes, not cells: five glyphs of 3 bytes, ß with 2 and three spaces. Bytes
  // 0x01 and 0x7F must appear as glyphs, not act as controls.
  EXPECT_EQ(rows(screen)[0].substr(0, 20), "╔═╗ ☺ ⌂ ß");
}

}  // namespace
}  // namespace web
