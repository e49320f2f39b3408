// The television text's rules: it is cut into blocks at its channel commands, and each block
// is checked against the block table (line breaks, typed characters, the channel it ends on)
// and for the lines the set's screen has room for.
#include <array>
#include <string_view>

#include "tools/content/text_layout.h"
#include "tools/content/text_rule_helpers.h"
#include "tools/content/text_rules.h"

namespace content {
namespace {

// Splits the text's bytes into blocks and gathers the broken rules in one list, going on after a
// problem so that one run can show several. split_blocks turns the bytes into Line and Block
// records holding byte indices, which the checks pass to text.where to place a message. For each
// block, check_block applies the screen limits, then calls check_plan with the table row at the
// same position, and check_closing_lines. check_television_text drives this and adds the rules on
// the whole text.
constexpr int total_line_breaks = 115;
constexpr int opening_line_breaks = 5;
constexpr size_t longest_line = 25;
constexpr int most_lines_with_characters = 14;
// A closing line is one of only spaces at the end of a block. These two bound how many there are,
// the next two how long each is.
constexpr int fewest_closing_lines = 1, most_closing_lines = 4;
constexpr size_t shortest_closing_line = 23, longest_closing_line = 25;
// typed_allowed tests against this string and the error message quotes it, so a character added
// here changes both.
constexpr std::string_view punctuation = "!$%&*,-./;<=?";

struct Line {
  size_t first;  // byte index of its first character (or of its line break when empty)
  size_t length = 0;
  // Cleared by the first character that is not a space, so an empty line still has it set and
  // `length` must be tested as well.
  bool only_spaces = true;
};

struct Block {
  size_t first = 0;         // byte index
  size_t command = 0;       // byte index of its channel command
  int channel = -1;         // -1: the command has no argument
  std::vector<Line> lines;  // each ended by a line break
  // Counts spaces too, and characters after the last line break, but not line breaks, the command
  // or its argument.
  int typed = 0;
  bool unbroken_end = false;  // characters between the last line break and the command
};

bool typed_allowed(uint8_t b) {
  return b == ' ' || is_upper_letter(b) || (b >= '0' && b <= '9') ||
         punctuation.find(static_cast<char>(b)) != std::string_view::npos;
}

// Cuts the text into blocks; `trailing_first` receives where the bytes after the last command
// begin.
std::vector<Block> split_blocks(const std::vector<uint8_t>& bytes, size_t* trailing_first) {
  // Two letters, a line break, the command and an argument byte 3, at indices 0 to 4, give one
  // block with first 0, command 3, channel 3, typed 2 and one line of length 2. The next block
  // starts at 5.
  std::vector<Block> blocks;
  Block block;
  Line line{0};
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = bytes[i];
    if (b == typewriter_line_break) {
      block.lines.push_back(line);
      line = Line{i + 1};
    } else if (b == typewriter_channel_command) {
      block.command = i;
      // The unfinished line is not added to `lines`, so apart from the typed count this flag is
      // the only sign of it.
      block.unbroken_end = line.length > 0;
      // A command in the last byte has no argument; -1 cannot be mistaken for one, as a byte is 0
      // to 255.
      block.channel = i + 1 < bytes.size() ? bytes[i + 1] : -1;
      blocks.push_back(block);
      block = Block{};
      // The next block starts after the command and its argument. When the argument is missing
      // this is one past the size: a command at 9 in a text of 10 bytes gives 11, so compare it
      // with the size before indexing.
      block.first = i + 2;
      line = Line{i + 2};
      // Steps over the argument, which may have the value of a line break or of the command itself
      // and must not be read as one.
      ++i;
    } else {
      if (line.length == 0) {
        line.first = i;
      }
      ++line.length;
      line.only_spaces &= b == ' ';
      ++block.typed;
    }
  }
  *trailing_first = block.first;
  return blocks;
}

// Counts back from the last line until one is empty or holds another character, then checks the
// length of each line counted. Lines of 5 letters, 24 spaces and 23 spaces give 2 closing lines,
// both within the limits. A last line of 3 spaces still counts as closing and is reported for its
// length.
void check_closing_lines(const ParsedText& text, size_t number, const Block& block,
                         Problems* problems) {
  const std::string name = "block " + std::to_string(number + 1);
  size_t closing = 0;
  while (closing < block.lines.size()) {
    const Line& line = block.lines[block.lines.size() - 1 - closing];
    if (line.length == 0 || !line.only_spaces) {
      break;
    }
    ++closing;
  }
  if (closing < fewest_closing_lines || closing > most_closing_lines) {
    problems->push_back({text.where(block.command),
                         name + " closes with " + std::to_string(closing) +
                             " lines of only spaces before its last line break, must close with " +
                             std::to_string(fewest_closing_lines) + " to " +
                             std::to_string(most_closing_lines) +
                             " (the pause before the channel "
                             "changes)"});
  }
  for (size_t k = 0; k < closing; ++k) {
    const Line& line = block.lines[block.lines.size() - 1 - k];
    if (line.length < shortest_closing_line || line.length > longest_closing_line) {
      problems->push_back({text.where(line.first),
                           name + ": this closing line has " + count_of(line.length, "space") +
                               ", must have " + std::to_string(shortest_closing_line) + " to " +
                               std::to_string(longest_closing_line)});
    }
  }
}

// What the block table fixes: the typed characters and line breaks, whose counts the scene's
// timing rests on, and the channel the block ends on.
void check_plan(const ParsedText& text, const std::string& name, const Block& block,
                const TelevisionBlock& plan, Problems* problems) {
  const std::string at = text.where(block.command);
  const std::string ending =
      name + ", ending in {channel} on line " + std::to_string(text.lines[block.command]) + ",";
  // The typed count includes the closing spaces, which is why they are offered as a place to add
  // or take characters. With 210 typed and 200 planned, `off` is 10.
  if (block.typed != plan.typed) {
    const bool more = block.typed > plan.typed;
    // Takes the smaller from the larger before the cast, since a negative difference would become
    // a huge size_t.
    const size_t off =
        static_cast<size_t>(more ? block.typed - plan.typed : plan.typed - block.typed);
    problems->push_back({at, count_of(off, "typed character") +
                                 (more ? " too many: " : " too few: ") + ending +
                                 " must type exactly " + std::to_string(plan.typed) +
                                 (more ? "; take " : "; add ") + them(off) +
                                 (more ? " out of its lines or its closing spaces"
                                       : " to its lines or its closing spaces")});
  }
  const int breaks = static_cast<int>(block.lines.size());
  if (breaks != plan.line_breaks) {
    const bool more = breaks > plan.line_breaks;
    const size_t off =
        static_cast<size_t>(more ? breaks - plan.line_breaks : plan.line_breaks - breaks);
    problems->push_back({at, count_of(off, "line break") + (more ? " too many: " : " too few: ") +
                                 ending + " must have exactly " + std::to_string(plan.line_breaks) +
                                 " {br}"});
  }
  // A missing argument (-1) is left out here because check_block has already reported it.
  if (block.channel >= 0 && block.channel != plan.channel) {
    problems->push_back({at, name + " must end in {channel " + std::to_string(plan.channel) +
                                 "}, not {channel " + std::to_string(block.channel) + "}"});
  }
}

void check_block(const ParsedText& text, size_t number, const Block& block, Problems* problems) {
  const std::string name = "block " + std::to_string(number + 1);
  const std::string at = text.where(block.command);
  if (block.unbroken_end) {
    problems->push_back({at, name + ": its {channel} must follow a {br} directly"});
  }
  if (block.channel < 0) {
    problems->push_back({at, name + ": its {channel} has no argument byte"});
  }
  int with_characters = 0;
  for (const Line& line : block.lines) {
    // Adds 1 for a line with characters, spaces included, and 0 for an empty one, so bare line
    // breaks do not count towards the limit.
    with_characters += line.length > 0;
    if (line.length > longest_line) {
      problems->push_back(
          {text.where(line.first), name + ": this line has " + std::to_string(line.length) +
                                       " characters, at most " + std::to_string(longest_line) +
                                       " fit the screen: take " +
                                       std::to_string(line.length - longest_line) + " out of it"});
    }
  }
  if (with_characters > most_lines_with_characters) {
    problems->push_back({at, name + " has " + std::to_string(with_characters) +
                                 " lines with characters, at most " +
                                 std::to_string(most_lines_with_characters) + " fit the screen"});
  }
  // Blocks are matched to the table by position, so one missing or extra early on shifts the later
  // ones to other rows and can bring further messages. A block past the end of the table skips
  // only this check.
  if (number < television_blocks.size()) {
    check_plan(text, name, block, television_blocks[number], problems);
  }
  check_closing_lines(text, number, block, problems);
}

// Counts the unbroken run of line breaks at the very start; four or six are both errors. The same
// breaks also count as empty lines of the first block.
void check_opening(const ParsedText& text, Problems* problems) {
  size_t breaks = 0;
  while (breaks < text.bytes.size() && text.bytes[breaks] == typewriter_line_break) {
    ++breaks;
  }
  if (breaks != opening_line_breaks) {
    problems->push_back({text.where(0), "opens with " + std::to_string(breaks) +
                                            " line breaks, must open with exactly " +
                                            std::to_string(opening_line_breaks) +
                                            " (the first line is row 75)"});
  }
}

}  // namespace

Problems check_television_text(const ParsedText& text) {
  Problems problems;
  size_t trailing = 0;
  const std::vector<Block> blocks = split_blocks(text.bytes, &trailing);
  // Only typed characters are checked: channel arguments are bytes of any value.
  std::vector<bool> typed(text.bytes.size(), true);
  // Must step over arguments just as split_blocks does, or the two would disagree on which bytes
  // are typed. Bytes after the last command stay marked as typed and are checked too.
  for (size_t i = 0; i < text.bytes.size(); ++i) {
    if (text.bytes[i] == typewriter_line_break) {
      typed[i] = false;
    } else if (text.bytes[i] == typewriter_channel_command) {
      typed[i] = false;
      if (i + 1 < typed.size()) {
        typed[++i] = false;
      }
    }
  }
  check_allowed_bytes(text, typed_allowed,
                      "spaces, A-Z, 0-9 and " + std::string(punctuation) + " as typed characters",
                      &problems, typed);
  check_opening(text, &problems);
  int breaks = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    check_block(text, i, blocks[i], &problems);
    // Breaks after the last command belong to no block and are not in this sum.
    breaks += static_cast<int>(blocks[i].lines.size());
  }
  // With every block there, the totals follow from the blocks' own counts.
  if (blocks.size() != television_blocks.size()) {
    problems.push_back({text.file, "has " + std::to_string(blocks.size()) +
                                       " blocks (each ending in {channel N}), must have " +
                                       std::to_string(television_blocks.size())});
    if (breaks != total_line_breaks) {
      problems.push_back({text.file, "has " + std::to_string(breaks) +
                                         " line breaks in its blocks, must have " +
                                         std::to_string(total_line_breaks)});
    }
    check_byte_count(text, text_role(TextId::television).bytes,
                     " (the build adds the terminating 0)", &problems);
  }
  // Without any command `trailing` stays 0 and the whole text would be reported as left over, so
  // that case is left to the block count above.
  if (!blocks.empty() && trailing < text.bytes.size()) {
    problems.push_back({text.where(trailing), count_of(text.bytes.size() - trailing, "byte") +
                                                  " after the last {channel}, which must end "
                                                  "the text: take " +
                                                  them(text.bytes.size() - trailing) + " out"});
  }
  return problems;
}

}  // namespace content
