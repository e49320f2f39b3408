// The writer text's rules: the writer's moves are followed through the control codes, so a line
// that leaves the screen is caught where it lands; the segments keep their sizes and wipes.
#include <gtest/gtest.h>

#include "text_case.h"
#include "text_fixture.h"
#include "tools/content/text_rules.h"

namespace {

using content::ParsedText;
using content::TextId;
using content_test::erase_byte;
using content_test::insert_byte;
using content_test::set_byte;

// Where the valid fixture's pieces stand (see valid_writer_source).
constexpr size_t segment2 = 70, segment3 = 134, segment4 = 343;

// Guards the offsets used by the cases below. Each segment constant is the first byte of its page,
// so the byte before it must be the {end} of the page before. The four pages are thus 70, 64, 209
// and 93 bytes long, 436 in all. If the fixture is edited, this test fails first and shows that
// the constants need moving too.
TEST(WriterTextRulesTest, FixtureStandsWhereTheTestsExpect) {
  const ParsedText text = content_test::parsed(TextId::writer, content_test::valid_writer_source());
  // Stops the test before the fixed offsets below are read from a text that may be shorter.
  ASSERT_EQ(text.bytes.size(), 436u);
  EXPECT_EQ(text.bytes[segment2 - 1], writer_end);
  EXPECT_EQ(text.bytes[segment3 - 1], writer_end);
  EXPECT_EQ(text.bytes[segment4 - 1], writer_end);
  EXPECT_EQ(text.bytes[24], writer_half);
  EXPECT_EQ(text.bytes[222], writer_up);
  EXPECT_EQ(text.bytes[223], writer_half);
}

TEST(WriterTextRulesTest, EachRuleCatchesItsBreak) {
  const ParsedText valid =
      content_test::parsed(TextId::writer, content_test::valid_writer_source());
  // Some expected numbers can be worked out. A line from column 250 to 549 is 300 wide, or 15
  // characters of 20; it goes 230 past column 319, so 12 characters must go. Overwriting the {end}
  // of page 2 joins it to page 3, giving 64 + 209 = 273 bytes, which is 209 too many.
  content_test::expect_cases(
      valid, content::check_writer_text,
      {
          {"valid", [](ParsedText*) {}, ""},
          {"a lower-case letter", [](ParsedText* t) { set_byte(t, 3, 'q'); },
           "writer.txt:2:4: 'q' is in lower case; the text holds capitals: write 'Q'"},
          {"a code the writer does not know", [](ParsedText* t) { set_byte(t, 3, 3); },
           "writer.txt:2:4: code 3 may not stand here; the text may hold only A-Z, space, {down}, "
           "{up}"},
          {"a line past the right edge",
           [](ParsedText* t) { set_byte(t, 36, writer_half); },
           "writer.txt:5:1: the typed line runs from pixel column 250 to 549, past the screen's "
           "last, 319: take 12 characters out of it or go on after a {down}"},
          {"a segment a byte longer, the next a byte shorter",
           [](ParsedText* t) {
             // Erasing comes first, while segment2 still points at page 2; inserting into page 1
             // first would move page 2 along by one. The total stays 436, so only the page
             // lengths, now 71 and 63, show the change.
             erase_byte(t, segment2 + 2);
             insert_byte(t, 2, 'A');
           },
           "writer.txt:6:20: 1 byte too long: page 1, ending in {end} on line 6, must keep its "
           "length of 70 bytes; take it out of its text"},
          {"a fourth-page line shorter, a later one longer",
           [](ParsedText* t) {
             // Both edits fall inside page 4, so it keeps its 93 bytes; the bytes between them
             // move down by one.
             erase_byte(t, segment4 + 40);
             insert_byte(t, segment4 + 52, 'A');
           },
           ""},
          {"a page moved down past the screen's last row",
           [](ParsedText* t) { set_byte(t, segment4 + 2, writer_down); },
           "writer.txt:26:7: the typed line is on rows 190 to 207, off the screen's rows 0-199: "
           "move it with {up} or {down}"},
          {"a page moved up past the screen's first row",
           [](ParsedText* t) { set_byte(t, segment4 + 3, writer_up); },
           "the typed line is on rows -30 to -13, off the screen's rows 0-199"},
          {"the wrong wipe", [](ParsedText* t) { set_byte(t, 68, writer_fold); },
           "page 1 must end in {mirror}{end}, not in code 1"},
          {"a wipe inside a segment",
           [](ParsedText* t) { set_byte(t, segment2 + 3, writer_mirror); },
           "page 2: a {mirror} before the page's end wipes it early; only {fold}{end} may end it"},
          {"three segments only", [](ParsedText* t) { content_test::cut_at(t, segment4); },
           "writer.txt: has 3 pages ending in {end}, must be exactly 4 pages"},
          {"bytes after the last segment", [](ParsedText* t) { insert_byte(t, 436, 'A'); },
           "has 4 pages ending in {end} and bytes after the last"},
          {"a segment cut short", [](ParsedText* t) { set_byte(t, segment3 - 1, 'A'); },
           "209 bytes too long: page 2, ending in {end} on line"},
      });
}

}  // namespace
