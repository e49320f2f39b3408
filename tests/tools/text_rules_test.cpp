// The scroll and ball texts' rules, each broken by one change to a valid text, and the problems
// naming the source line and column, the rule and the mend.
#include "tools/content/text_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "text_case.h"
#include "text_fixture.h"

namespace {

using content::ParsedText;
using content::TextId;
using content_test::erase_byte;
using content_test::insert_byte;
using content_test::set_byte;

// The figures below follow from the layout of the valid text. Its three segments end in a {writer}
// byte at 245, 843 and 1107, which makes them 246, 598 and 264 bytes long. The spaces before the
// cues are 23, 15 and 13 in number. A cue needs 13, so the first run can spare 10, the second 2
// and the last none.
TEST(ScrollTextRulesTest, EachRuleCatchesItsBreak) {
  const ParsedText valid =
      content_test::parsed(TextId::scroll, content_test::valid_scroll_source());
  // The cases address bytes by index, so a valid text of another length would make them break
  // other rules than their names say.
  ASSERT_EQ(valid.bytes.size(), 1108u);
  // Inserting at index 2 leaves the opening capital in place, so the rule for the first byte stays
  // out of the case.
  const auto insert_letters = [](ParsedText* t, size_t at, int count) {
    for (int i = 0; i < count; ++i) {
      insert_byte(t, at, 'A');
    }
  };
  // Each expected text is only a part of the problem, and an empty one means that no problem may
  // be found. Length cases show how the mend is shared out: 5 letters too many turn 23 spaces into
  // 18, while 12 take the 10 spare spaces and 2 bytes from the words. Setting byte 222 or 232 to a
  // letter leaves 22 or 12 spaces before the cue at 245, on either side of the minimum of 13.
  content_test::expect_cases(
      valid, content::check_scroll_text,
      {
          {"valid", [](ParsedText*) {}, ""},
          {"five letters more in the first segment",
           [&](ParsedText* t) { insert_letters(t, 2, 5); },
           "scroll.txt:3:134: 5 bytes too long: the segment ending in {writer} on line 3 must "
           "keep its length of 246 bytes; take them from {spaces 23} (make it {spaces 18})"},
          {"more letters than the spaces can spare",
           [&](ParsedText* t) { insert_letters(t, 2, 12); },
           "12 bytes too long: the segment ending in {writer} on line 3 must keep its length of "
           "246 bytes; take 10 from {spaces 23} and 2 out of its words"},
          {"a letter more where no space is spare",
           [&](ParsedText* t) { insert_letters(t, 1000, 1); },
           "scroll.txt:6:262: 1 byte too long: the segment ending in {writer} on line 6 must keep "
           "its length of 264 bytes; take it out of its words ({spaces 13} can spare none: the "
           "{writer} needs 13)"},
          {"one byte short", [](ParsedText* t) { erase_byte(t, 10); },
           "scroll.txt:3:134: 1 byte too short: the segment ending in {writer} on line 3 must "
           "keep its length of 246 bytes; add it to {spaces 23} (make it {spaces 24}) or to its "
           "words"},
          {"spaces written one by one",
           [&](ParsedText* t) {
             // Bytes 222 to 244 are the 23 spaces before the first cue. With a column each they
             // read as typed singly, so the mend must speak of spaces and not of a {spaces 23} to
             // change. This has to come before the insertion, which moves them to other indices.
             for (size_t i = 222; i < 245; ++i) {
               t->columns[i] = static_cast<int>(i);
             }
             insert_letters(t, 2, 3);
           },
           "take them from the 23 spaces before it (20 spaces in all)"},
          {"a lower-case letter", [](ParsedText* t) { set_byte(t, 150, 'e'); },
           "scroll.txt:3:51: 'e' is in lower case; the text holds capitals: write 'E'"},
          {"a lower-case word, one problem",
           [](ParsedText* t) {
             for (size_t i = 0; i < 4; ++i) {
               set_byte(t, 150 + i, static_cast<uint8_t>("word"[i]));
             }
           },
           "scroll.txt:3:51: 'word' is in lower case; the text holds capitals: write 'WORD'"},
          {"a digit", [](ParsedText* t) { set_byte(t, 900, '7'); },
           "'7' may not stand here; the text may hold only A-Z, space, full stop and {writer}"},
          {"a control code", [](ParsedText* t) { set_byte(t, 900, 13); },
           "code 13 may not stand here"},
          {"begins with a space", [](ParsedText* t) { set_byte(t, 0, ' '); },
           "scroll.txt:2:1: begins with space, must begin with a capital letter"},
          {"begins with a full stop", [](ParsedText* t) { set_byte(t, 0, '.'); },
           "begins with '.'"},
          {"a cue too many", [](ParsedText* t) { set_byte(t, 100, 1); },
           "scroll.txt: has 4 {writer} codes, must have 3"},
          {"the last cue missing", [](ParsedText* t) { set_byte(t, 1107, 'A'); },
           "scroll.txt: has 2 {writer} codes, must have 3"},
          {"the text ends before the last cue",
           [](ParsedText* t) { content_test::cut_at(t, 1000); }, "has 2 {writer} codes"},
          {"a byte after the last cue", [](ParsedText* t) { insert_byte(t, 1108, 'A'); },
           "scroll.txt:6:262: 1 byte after the last {writer}, which must end the text: take it "
           "out"},
          {"a cue after 22 spaces", [](ParsedText* t) { set_byte(t, 222, 'A'); }, ""},
          {"a cue after 16 spaces", [](ParsedText* t) { set_byte(t, 827, ' '); }, ""},
          {"a cue after 12 spaces", [](ParsedText* t) { set_byte(t, 232, 'A'); },
           "scroll.txt:3:134: the {writer} follows 12 spaces, must follow at least 13 (one for "
           "each letter slot): make them {spaces 13}"},
      });
}

// Each of these edits breaks one rule, and is reported once, not again as every position and
// count it shifts.
TEST(ScrollTextRulesTest, OneChangeGivesOneProblem) {
  // The second change takes out bytes 300 to 303. The cues at 843 and 1107 move to 839 and 1103,
  // but the last segment is still 264 bytes long, so only the second may be reported.
  const std::vector<std::pair<const char*, std::function<void(ParsedText*)>>> changes = {
      {"five letters more",
       [](ParsedText* t) {
         for (int i = 0; i < 5; ++i) {
           insert_byte(t, 2, 'A');
         }
       }},
      {"a word taken out of the second segment",
       [](ParsedText* t) {
         for (int i = 0; i < 4; ++i) {
           // The index stays the same because each removal brings the next byte down to it.
           erase_byte(t, 300);
         }
       }},
      {"a lower-case word",
       [](ParsedText* t) {
         for (size_t i = 0; i < 4; ++i) {
           set_byte(t, 150 + i, static_cast<uint8_t>("word"[i]));
         }
       }},
  };
  for (const auto& [name, change] : changes) {
    // The changes alter the text in place, so each one starts from a newly parsed copy.
    ParsedText text = content_test::parsed(TextId::scroll, content_test::valid_scroll_source());
    change(&text);
    EXPECT_EQ(content::check_scroll_text(text).size(), 1u) << name;
  }
}

// In the valid text bytes 0 to 17 are the 18 opening spaces and bytes 345 to 358 the 14 closing
// ones. A letter at 17 or 345 makes a run one too short, and a space at 18 makes the first one too
// long. A lower-case x gets no advice to write a capital, since X is not allowed either.
TEST(BallTextRulesTest, EachRuleCatchesItsBreak) {
  const ParsedText valid = content_test::parsed(TextId::ball, content_test::valid_ball_source());
  ASSERT_EQ(valid.bytes.size(), 359u);
  content_test::expect_cases(
      valid, content::check_ball_text,
      {
          {"valid", [](ParsedText*) {}, ""},
          {"one byte long", [](ParsedText* t) { insert_byte(t, 100, 'A'); },
           "ball.txt: 1 byte too long: the text must keep its length of 359 bytes (the build adds "
           "the terminating 0)"},
          {"an X, which the font does not draw", [](ParsedText* t) { set_byte(t, 30, 'X'); },
           "ball.txt:2:24: 'X' may not stand here; the text may hold only spaces and A-Z without "
           "X"},
          {"a lower-case x is no capital it may hold", [](ParsedText* t) { set_byte(t, 30, 'x'); },
           "ball.txt:2:24: 'x' may not stand here"},
          {"a lower-case letter", [](ParsedText* t) { set_byte(t, 30, 'e'); },
           "ball.txt:2:24: 'e' is in lower case; the text holds capitals: write 'E'"},
          {"a full stop", [](ParsedText* t) { set_byte(t, 300, '.'); }, "'.' may not stand here"},
          {"begins with 17 spaces", [](ParsedText* t) { set_byte(t, 17, 'A'); },
           "ball.txt:2:1: begins with 17 spaces, must begin with exactly 18"},
          {"begins with 19 spaces", [](ParsedText* t) { set_byte(t, 18, ' '); },
           "begins with 19 spaces"},
          {"ends with 13 spaces", [](ParsedText* t) { set_byte(t, 345, 'A'); },
           "ball.txt:3:128: ends with 13 spaces, must end with exactly 14"},
          {"ends with 15 spaces",
           [](ParsedText* t) {
             // The letter at 343 stops the closing run there, so that the space at 344 makes it
             // exactly 15, whatever stood at 343 before.
             set_byte(t, 343, 'A');
             set_byte(t, 344, ' ');
           },
           "ends with 15 spaces"},
      });
}

// Bad bytes side by side on a line are one problem; separate ones each their own, up to ten,
// and the rest counted after them.
TEST(TextRulesTest, BadBytesAreReportedByRunsAndSummarised) {
  struct Case {
    const char* name;
    size_t step;  // every step-th byte of 20 ... 99 becomes '!'
    size_t reported;
    const char* last;
  };
  // Step 1 spoils all 80 bytes from 20 to 99, which lie on one line and form a single run. Step 2
  // spoils 40 with a good byte between each two, so 10 are reported and 30 are left for the
  // summary.
  const std::vector<Case> cases = {
      {"one run on one line", 1, 1, "ball.txt:2:14: '"},
      {"forty single bytes", 2, 10, "30 more bytes the text may not hold"},
  };
  for (const Case& c : cases) {
    ParsedText text = content_test::parsed(TextId::ball, content_test::valid_ball_source());
    // Starting at 20 leaves the 18 opening spaces as they are, so the rule about them adds no
    // problem.
    for (size_t i = 20; i < 100; i += c.step) {
      set_byte(&text, i, '!');
    }
    const content::Problems problems = content::check_text(content::text_role(TextId::ball), text);
    size_t bad = 0;
    for (const content::Problem& problem : problems) {
      // The summary says "may not hold" and so is not counted here; it is looked for as the last
      // problem below.
      bad += problem.what.find("may not stand here") != std::string::npos;
    }
    EXPECT_EQ(bad, c.reported) << c.name;
    // This must stop the test when there are no problems, because back() on an empty list is
    // undefined.
    ASSERT_FALSE(problems.empty()) << c.name;
    EXPECT_NE(content::problem_line(problems.back()).find(c.last), std::string::npos)
        << c.name << ": " << content::problem_line(problems.back());
  }
}

}  // namespace
