// The scroll and ball texts' rules, each broken by one change to a valid text, and the problems
// naming the source line and byte.
#include "tools/content/text_rules.h"

#include <gtest/gtest.h>

#include "text_case.h"
#include "text_fixture.h"

namespace {

using content::ParsedText;
using content::TextId;
using content_test::erase_byte;
using content_test::insert_byte;
using content_test::set_byte;

TEST(ScrollTextRulesTest, EachRuleCatchesItsBreak) {
  const ParsedText valid =
      content_test::parsed(TextId::scroll, content_test::valid_scroll_source());
  ASSERT_EQ(valid.bytes.size(), 1108u);
  content_test::expect_cases(
      valid, content::check_scroll_text,
      {
          {"valid", [](ParsedText*) {}, ""},
          {"one byte short", [](ParsedText* t) { erase_byte(t, 10); },
           "scroll.txt: stands for 1107 bytes, must be 1108 (the build adds the terminating 0)"},
          {"one byte long", [](ParsedText* t) { insert_byte(t, 1000, 'A'); },
           "stands for 1109 bytes"},
          {"a lower-case letter", [](ParsedText* t) { set_byte(t, 150, 'e'); },
           "scroll.txt:3: byte 150 is 'e'; the text may hold only A-Z, space, full stop and "
           "{writer}"},
          {"a digit", [](ParsedText* t) { set_byte(t, 900, '7'); }, "byte 900 is '7'"},
          {"a control code", [](ParsedText* t) { set_byte(t, 900, 13); }, "byte 900 is code 13"},
          {"begins with a space", [](ParsedText* t) { set_byte(t, 0, ' '); },
           "scroll.txt:2: begins with space, must begin with a letter"},
          {"begins with a full stop", [](ParsedText* t) { set_byte(t, 0, '.'); },
           "begins with '.'"},
          {"a cue too early", [](ParsedText* t) { set_byte(t, 100, 1); },
           "byte 100 is {writer}; the writer is called only at bytes 245, 843 and 1107"},
          {"the last cue missing", [](ParsedText* t) { set_byte(t, 1107, 'A'); },
           "scroll.txt:6: byte 1107 must be {writer}, not 'A'"},
          {"a cue after 22 spaces", [](ParsedText* t) { set_byte(t, 222, 'A'); }, ""},
          {"a cue after 16 spaces", [](ParsedText* t) { set_byte(t, 827, ' '); }, ""},
          {"a cue after 12 spaces", [](ParsedText* t) { set_byte(t, 232, 'A'); },
           "the {writer} at byte 245 follows 12 spaces, must follow at least 13 (one for each "
           "letter slot)"},
          {"the text ends before the last cue",
           [](ParsedText* t) { t->bytes.resize(1000), t->lines.resize(1000); },
           "byte 1107 must be {writer}, past the end of the text"},
      });
}

TEST(BallTextRulesTest, EachRuleCatchesItsBreak) {
  const ParsedText valid = content_test::parsed(TextId::ball, content_test::valid_ball_source());
  ASSERT_EQ(valid.bytes.size(), 359u);
  content_test::expect_cases(
      valid, content::check_ball_text,
      {
          {"valid", [](ParsedText*) {}, ""},
          {"one byte long", [](ParsedText* t) { insert_byte(t, 100, 'A'); },
           "ball.txt: stands for 360 bytes, must be 359"},
          {"an X, which the font does not draw", [](ParsedText* t) { set_byte(t, 30, 'X'); },
           "ball.txt:2: byte 30 is 'X'; the text may hold only spaces and A-Z without X"},
          {"a full stop", [](ParsedText* t) { set_byte(t, 300, '.'); }, "byte 300 is '.'"},
          {"begins with 17 spaces", [](ParsedText* t) { set_byte(t, 17, 'A'); },
           "ball.txt:2: begins with 17 spaces, must begin with exactly 18"},
          {"begins with 19 spaces", [](ParsedText* t) { set_byte(t, 18, ' '); },
           "begins with 19 spaces"},
          {"ends with 13 spaces", [](ParsedText* t) { set_byte(t, 345, 'A'); },
           "ball.txt:3: ends with 13 spaces, must end with exactly 14"},
          {"ends with 15 spaces",
           [](ParsedText* t) {
             set_byte(t, 343, 'A');
             set_byte(t, 344, ' ');
           },
           "ends with 15 spaces"},
      });
}

TEST(TextRulesTest, ManyBadBytesAreSummarised) {
  ParsedText text = content_test::parsed(TextId::ball, content_test::valid_ball_source());
  for (size_t i = 20; i < 60; ++i) {
    set_byte(&text, i, '!');
  }
  const content::Problems problems = content::check_ball_text(text);
  size_t bad = 0;
  for (const content::Problem& problem : problems) {
    bad += problem.what.find(" is '!'") != std::string::npos;
  }
  EXPECT_EQ(bad, 10u);
  EXPECT_EQ(problems.back().what, "30 more bytes the text may not hold");
}

}  // namespace
