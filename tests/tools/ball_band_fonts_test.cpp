// The fonts the ball scroller's start relies on: each relation broken by one change to the real
// font layout, and the problem naming the sheet at fault.
#include <gtest/gtest.h>

#include <functional>

#include "tools/content/scroll_and_ball_rules.h"

namespace {

using content::FontId;
using content::FontRole;

// Each case starts from the real jumping and ball fonts and changes at most one value, so a
// reported problem can be traced to that change.
TEST(BallBandFontsTest, EachRelationCatchesItsBreak) {
  struct Case {
    const char* name;
    std::function<void(FontRole* blank, FontRole* ball)> change;
    std::string what;  // the whole problem line; empty: none expected
  };
  // Widths are tried at 15 and next to it: the blank may be 15 or more, the ball letters must be
  // exactly 15. The colours 13 and 127 are the two ends of the ranges that hide the letters, and
  // 31 is the single exception between them.
  const Case cases[] = {
      {"the real fonts", [](FontRole*, FontRole*) {}, ""},
      {"a blank as wide as the spacing", [](FontRole* blank, FontRole*) { blank->width = 15; }, ""},
      {"a blank narrower than the spacing", [](FontRole* blank, FontRole*) { blank->width = 14; },
       "fonts/jumping.png: the blank glyph is 14 wide; the ball scroller's start slots show it 15 "
       "columns apart, so it must be at least 15 wide to cover the band without gaps"},
      {"ball letters wider than the spacing", [](FontRole*, FontRole* ball) { ball->width = 16; },
       "fonts/ball.png: its glyphs are 16 wide; the ball scroller spaces its letters 15 columns "
       "apart, so they must be 15 wide"},
      {"ball letters narrower", [](FontRole*, FontRole* ball) { ball->width = 14; },
       "fonts/ball.png: its glyphs are 14 wide"},
      {"colour 31, a background colour",
       [](FontRole* blank, FontRole*) { blank->blank_colour = 31; }, ""},
      {"colour 200, a background colour",
       [](FontRole* blank, FontRole*) { blank->blank_colour = 200; }, ""},
      {"a blank colour in front of the letters",
       [](FontRole* blank, FontRole*) { blank->blank_colour = 13; },
       "fonts/jumping.png: the blank colour 13 hides the ball letters; the ball scroller's start "
       "slots need one they pass in front of (0-12, 31, 128-255)"},
      {"colour 127", [](FontRole* blank, FontRole*) { blank->blank_colour = 127; },
       "the blank colour 127 hides"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh copies for each case, so one case's change does not reach the next.
    FontRole blank = content::font_role(FontId::jumping);
    FontRole ball = content::font_role(FontId::ball);
    c.change(&blank, &ball);
    const content::Problems problems = content::check_ball_band_fonts(blank, ball, "fonts");
    if (c.what.empty()) {
      // The message is evaluated just when the expectation fails, and then there is a first
      // problem to show.
      EXPECT_TRUE(problems.empty()) << content::problem_line(problems.front());
      continue;
    }
    // Exactly one, so a break must not set off a second rule as well. The assertion also ends the
    // test before front() could be called on an empty list.
    ASSERT_EQ(problems.size(), 1u);
    // The text is searched for within the problem line, so a case may give just a part of it, as
    // the one for colour 127 does.
    EXPECT_NE(content::problem_line(problems.front()).find(c.what), std::string::npos)
        << content::problem_line(problems.front());
  }
}

}  // namespace
