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

TEST(WriterTextRulesTest, FixtureStandsWhereTheTestsExpect) {
  const ParsedText text = content_test::parsed(TextId::writer, content_test::valid_writer_source());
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
  content_test::expect_cases(
      valid, content::check_writer_text,
      {
          {"valid", [](ParsedText*) {}, ""},
          {"a lower-case letter", [](ParsedText* t) { set_byte(t, 3, 'q'); },
           "writer.txt:2: byte 3 is 'q'; the text may hold only A-Z, space, {down}, {up}"},
          {"a code the writer does not know", [](ParsedText* t) { set_byte(t, 3, 3); },
           "byte 3 is code 3"},
          {"a line past the right edge", [](ParsedText* t) { set_byte(t, 36, writer_half); },
           "writer.txt:5: the line at byte 37 runs from column 250 to 549, past the screen's last "
           "column 319"},
          {"a segment a byte longer, the next a byte shorter",
           [](ParsedText* t) {
             erase_byte(t, segment2 + 2);
             insert_byte(t, 2, 'A');
           },
           "segment 1 (from byte 0) is 71 bytes, must be 70"},
          {"a fourth-page line shorter, a later one longer",
           [](ParsedText* t) {
             erase_byte(t, segment4 + 40);
             insert_byte(t, segment4 + 52, 'A');
           },
           ""},
          {"a page moved down past the screen's last row",
           [](ParsedText* t) { set_byte(t, segment4 + 2, writer_down); },
           "writer.txt:26: the line at byte 422 is typed on rows 190 to 207, off the screen's rows "
           "0-199"},
          {"a page moved up past the screen's first row",
           [](ParsedText* t) { set_byte(t, segment4 + 3, writer_up); },
           "the line at byte 348 is typed on rows -30 to -13, off the screen's rows 0-199"},
          {"the wrong wipe", [](ParsedText* t) { set_byte(t, 68, writer_fold); },
           "segment 1 must end with the codes 2, 5; byte 68 is code 1"},
          {"a wipe inside a segment",
           [](ParsedText* t) { set_byte(t, segment2 + 3, writer_mirror); },
           "segment 2: byte 73 is a {mirror} before the segment's end"},
          {"three segments only",
           [](ParsedText* t) {
             t->bytes.resize(segment4);
             t->lines.resize(segment4);
           },
           "writer.txt: has 3 segments ending in {end}, must be exactly 4 segments"},
          {"bytes after the last segment", [](ParsedText* t) { insert_byte(t, 436, 'A'); },
           "has 4 segments ending in {end} and bytes after the last"},
          {"a segment cut short", [](ParsedText* t) { set_byte(t, segment3 - 1, 'A'); },
           "segment 2 (from byte 70) is 273 bytes, must be 64"},
      });
}

}  // namespace
