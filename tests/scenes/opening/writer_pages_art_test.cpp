// The writer's pages as it types them: each page is laid out on one rule, its lines all starting
// in one column or all centred on the screen, so that no line steps in or out of the page's edge.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "content/texts.h"
#include "tests/scenes/opening/opening_fixture.h"

namespace {

constexpr int cell_width =
    20;  // the writer font's cell, and the step from one character to the next

// One typed line of a page: the cells from its first letter to its last (spaces before or after
// it are pauses, not part of its shape).
struct TypedLine {
  int y, left, right;
};

class WriterPagesTest : public OpeningTest {
 protected:
  // Runs the next page and returns its lines as the writer typed them: a letter that does not
  // stand right of the one before on the same row starts a new line.
  std::vector<TypedLine> type_page() {
    std::vector<TypedLine> lines;
    uint16_t seen = writer.cursor;
    pc.hooks.retrace_started = [&](uint64_t) {
      if (writer.cursor == seen) {
        return;
      }
      seen = writer.cursor;
      const uint8_t typed = writer_text[writer.cursor - 1];
      if (typed < 'A' || typed > 'Z') {
        return;
      }
      const int x = writer.x - cell_width;
      if (lines.empty() || lines.back().y != writer.y || x < lines.back().right) {
        lines.push_back({writer.y, x, x + cell_width});
      } else {
        lines.back().right = x + cell_width;
      }
    };
    writer_run();
    pc.hooks.retrace_started = nullptr;
    return lines;
  }
};

std::string describe(const std::vector<TypedLine>& lines) {
  std::ostringstream out;
  for (const TypedLine& line : lines) {
    out << " [y " << line.y << ": " << line.left << "-" << line.right - 1 << "]";
  }
  return out.str();
}

// Centred means on the screen's middle: a page centred on a column beside it would stand off to
// one side of the scroller's band and the curtain below.
TEST_F(WriterPagesTest, EveryPageIsLeftAlignedOrCentredOnTheScreen) {
  for (int page = 1; page <= 4; ++page) {
    const std::vector<TypedLine> lines = type_page();
    ASSERT_GE(lines.size(), 2u) << "page " << page << " types fewer than two lines";
    bool one_left = true, centred = true;
    for (const TypedLine& line : lines) {
      one_left &= line.left == lines.front().left;
      centred &= line.left + line.right == screen_width;
    }
    EXPECT_TRUE(one_left || centred)
        << "page " << page << " has lines that neither start in one column nor centre on the "
        << "screen:" << describe(lines);
  }
}

}  // namespace
