// The television text's rules: blocks cut at the channel commands, each checked against its
// row of the block table and for the lines the set's screen has room for.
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

// The byte index of block `block`'s channel command (blocks counted from 1).
size_t command_of(const ParsedText& text, int block) {
  int seen = 0;
  for (size_t i = 0; i < text.bytes.size(); ++i) {
    if (text.bytes[i] == typewriter_channel_command) {
      if (++seen == block) {
        return i;
      }
      // Steps over the argument byte, so an argument that equals the command's value is not
      // counted as a command.
      ++i;
    }
  }
  throw std::logic_error("no such block");
}

// The first byte of block `block`.
size_t start_of(const ParsedText& text, int block) {
  return block == 1 ? 0 : command_of(text, block - 1) + 2;
}

TEST(TelevisionTextRulesTest, EachRuleCatchesItsBreak) {
  const ParsedText valid =
      content_test::parsed(TextId::television, content_test::valid_television_source());
  // Pins the fixture's length, as the edits below lean on its layout.
  ASSERT_EQ(valid.bytes.size(), 2535u);
  content_test::expect_cases(
      valid, content::check_television_text,
      {
          {"valid", [](ParsedText*) {}, ""},
          {"opens with four line breaks",
           [](ParsedText* t) {
             erase_byte(t, 0);
             insert_byte(t, command_of(*t, 1) - 1, ' ');
           },
           "television.txt:2:5: opens with 4 line breaks, must open with exactly 5"},
          {"a block on the wrong channel",
           [](ParsedText* t) { set_byte(t, command_of(*t, 3) + 1, 3); },
           "block 3 must end in {channel 2}, not {channel 3}"},
          {"a character moved from one block to the next",
           [](ParsedText* t) {
             // The text's total length stays the same, so it takes a count per block to notice the
             // move.
             erase_byte(t, start_of(*t, 4) + 1);
             insert_byte(t, start_of(*t, 5) + 1, 'A');
           },
           "1 typed character too few: block 4, ending in {channel} on line 36, must type exactly "
           "192; add it to its lines or its closing spaces"},
          {"a line too long",
           [](ParsedText* t) {
             const size_t line = start_of(*t, 2);
             insert_byte(t, line, 'A');
             erase_byte(t, command_of(*t, 2) - 2);
           },
           "television.txt:11:1: block 2: this line has 26 characters, at most 25 fit the screen: "
           "take 1 out of it"},
          {"a command straight after characters",
           [](ParsedText* t) {
             // The line break and the space before it change places: the counts stay right and the
             // order alone is wrong.
             const size_t command = command_of(*t, 6);
             std::swap(t->bytes[command - 1], t->bytes[command - 2]);
           },
           "block 6: its {channel} must follow a {br} directly"},
          {"no closing line of spaces",
           [](ParsedText* t) { set_byte(t, command_of(*t, 7) - 3, 'A'); },
           "block 7 closes with 0 lines of only spaces before its last line break, must close "
           "with 1 to 4"},
          {"five closing lines of spaces",
           [](ParsedText* t) {
             const size_t first = start_of(*t, 12);
             for (size_t i = first + 8 * 26; i < first + 12 * 26; ++i) {
               if (t->bytes[i] != typewriter_line_break) {
                 set_byte(t, i, ' ');
               }
             }
           },
           "block 12 closes with 5 lines of only spaces"},
          {"a closing line too short",
           [](ParsedText* t) {
             // Each erasure moves the command down by one, so asking again hits the last space
             // each time: 25 spaces become 22.
             for (int k = 0; k < 3; ++k) {
               erase_byte(t, command_of(*t, 3) - 2);
             }
           },
           "television.txt:26:1: block 3: this closing line has 22 spaces, must have 23 to 25"},
          {"a character the text may not type",
           [](ParsedText* t) { set_byte(t, start_of(*t, 8) + 2, '#'); },
           "'#' may not stand here; the text may hold only spaces, A-Z, 0-9 and !$%&*,-./;<=? as "
           "typed characters"},
          {"a lower-case letter", [](ParsedText* t) { set_byte(t, start_of(*t, 8) + 2, 'e'); },
           "'e' is in lower case; the text holds capitals: write 'E'"},
          {"a byte after the last command",
           [](ParsedText* t) { insert_byte(t, t->bytes.size(), 'A'); },
           "1 byte after the last {channel}, which must end the text: take it out"},
          {"the last command without its argument",
           [](ParsedText* t) { content_test::cut_at(t, t->bytes.size() - 1); },
           "block 13: its {channel} has no argument byte"},
          {"fifteen lines in a block",
           [](ParsedText* t) {
             // The break goes in first and the A in front of it, so each pass adds a whole
             // one-character line: 13 lines become 15.
             for (int k = 0; k < 2; ++k) {
               insert_byte(t, start_of(*t, 11), typewriter_line_break);
               insert_byte(t, start_of(*t, 11), 'A');
             }
           },
           "block 11 has 15 lines with characters, at most 14 fit the screen"},
          {"a line break too many",
           [](ParsedText* t) { insert_byte(t, start_of(*t, 9), typewriter_line_break); },
           "1 line break too many: block 9, ending in {channel} on line"},
          {"twelve blocks",
           [](ParsedText* t) {
             // Overwriting the last command and its argument with spaces keeps the length and
             // leaves 12 commands to cut at.
             const size_t command = command_of(*t, 13);
             set_byte(t, command, ' ');
             set_byte(t, command + 1, ' ');
           },
           "has 12 blocks (each ending in {channel N}), must have 13"},
      });
}

}  // namespace
