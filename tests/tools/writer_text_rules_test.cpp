// The writer text's rules: the writer's moves are followed through the control codes, so a
// line typed in the wrong place, too long or of the wrong length is caught where it lands.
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

void swap_bytes(ParsedText* text, size_t a, size_t b) {
  std::swap(text->bytes.at(a), text->bytes.at(b));
}

TEST(WriterTextRulesTest, FixtureStandsWhereTheTestsExpect) {
  const ParsedText text = content_test::parsed(TextId::writer, content_test::valid_writer_source());
  ASSERT_EQ(text.bytes.size(), 436u);
  EXPECT_EQ(text.bytes[segment2 - 1], content::writer_end);
  EXPECT_EQ(text.bytes[segment3 - 1], content::writer_end);
  EXPECT_EQ(text.bytes[segment4 - 1], content::writer_end);
  EXPECT_EQ(text.bytes[24], content::writer_half);
  EXPECT_EQ(text.bytes[222], content::writer_up);
  EXPECT_EQ(text.bytes[223], content::writer_half);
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
          {"the third line without its half step", [](ParsedText* t) { swap_bytes(t, 23, 24); },
           "writer.txt:4: segment 1, line 3 (byte 25) is typed at (10, 50), must be at (20, 50)"},
          {"a line past the right edge",
           [](ParsedText* t) { set_byte(t, 36, content::writer_half); },
           "writer.txt:5: the line at byte 37 runs from column 250 to 549, past the screen's last "
           "column 319"},
          {"a line that merges with the next",
           [](ParsedText* t) { set_byte(t, segment2 + 14, 'A'); },
           "segment 2 types 4 lines (runs of characters between control codes), must type 5"},
          {"a segment a byte longer, the next a byte shorter",
           [](ParsedText* t) {
             erase_byte(t, segment2 + 2);
             insert_byte(t, 2, 'A');
           },
           "segment 1 (from byte 0) is 71 bytes, must be 70"},
          {"a line a character short",
           [](ParsedText* t) {
             erase_byte(t, segment4 + 6);
             insert_byte(t, segment4 + 20, 'A');
           },
           "segment 4, line 1 (byte 348) types 14 characters, must type 15"},
          {"the wrong wipe", [](ParsedText* t) { set_byte(t, 68, content::writer_fold); },
           "segment 1 must end with the codes 2, 5; byte 68 is code 1"},
          {"a wipe inside a segment",
           [](ParsedText* t) { set_byte(t, segment2 + 3, content::writer_mirror); },
           "segment 2: byte 73 is a {mirror} before the segment's end"},
          {"an erasing line that is not all spaces", [](ParsedText* t) { set_byte(t, 160, 'A'); },
           "segment 3, line 2 (byte 154) types 15 characters, must type 15 spaces"},
          {"an erasing line typed beside its line", [](ParsedText* t) { swap_bytes(t, 222, 223); },
           "segment 3, line 6 (byte 224) is typed at (10, 50), must be at (20, 50), over the line "
           "it erases"},
          {"the erasing row below on the wrong row",
           [](ParsedText* t) { set_byte(t, 153, content::writer_up); },
           "segment 3, line 2 (byte 154) is typed at (10, 30), must be at y = 70"},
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
