// The scroll text's and the ball text's rules: both are plain lines of letters with fixed runs of
// spaces where the scrollers rely on them. And the ball scroller's fonts, whose widths its start
// relies on.
#include "tools/content/scroll_and_ball_rules.h"

#include <algorithm>
#include <array>

#include "scenes/finale/ball_scroller.h"
#include "scenes/opening/jump_scroller.h"
#include "tools/content/text_rule_helpers.h"
#include "tools/content/text_rules.h"

namespace content {
namespace {

// Where the scroller hands over to the writer: the cues cut the text into three segments whose
// lengths the opening's timing rests on. Spaces must come before each cue, one for each letter
// slot, so that every slot holds a space when the writer takes over.
constexpr std::array<size_t, 3> writer_cues = {245, 843, 1107};
constexpr size_t fewest_spaces_before_cue = letter_slot_count;

size_t spaces_before(const std::vector<uint8_t>& bytes, size_t position) {
  size_t count = 0;
  while (count < position && bytes[position - 1 - count] == ' ') {
    ++count;
  }
  return count;
}

// The spaces before the cue at `cue`, as the source writes them: "{spaces 23}" when one code
// wrote them all, else "the 23 spaces before it".
std::string spaces_text(const ParsedText& text, size_t cue, size_t spaces) {
  if (spaces > 1 && text.from_one_code(cue - spaces, cue)) {
    return "{spaces " + std::to_string(spaces) + "}";
  }
  return "the " + count_of(spaces, "space") + " before it";
}

// " (make it {spaces 18})", or " (leave 18)" where the spaces are not one code.
std::string spaces_result(const ParsedText& text, size_t cue, size_t spaces, size_t result) {
  if (spaces > 1 && text.from_one_code(cue - spaces, cue)) {
    return " (make it {spaces " + std::to_string(result) + "})";
  }
  return " (" + count_of(result, "space") + " in all)";
}

// How to mend a segment `length` long that must be `expected`: from the spaces before its cue
// as far as they can spare, and from its words beyond that.
std::string length_mend(const ParsedText& text, size_t cue, size_t length, size_t expected) {
  const size_t spaces = spaces_before(text.bytes, cue);
  const std::string where = spaces_text(text, cue, spaces);
  if (length < expected) {
    const size_t missing = expected - length;
    return "add " + them(missing) + " to " + where +
           spaces_result(text, cue, spaces, spaces + missing) + " or to its words";
  }
  const size_t extra = length - expected;
  const size_t spare = spaces > fewest_spaces_before_cue ? spaces - fewest_spaces_before_cue : 0;
  if (spare >= extra) {
    return "take " + them(extra) + " from " + where +
           spaces_result(text, cue, spaces, spaces - extra);
  }
  const std::string words = "take " + them(extra) + " out of its words";
  if (spare == 0) {
    return words + " (" + where + " can spare none: the {writer} needs " +
           std::to_string(fewest_spaces_before_cue) + ")";
  }
  return "take " + std::to_string(spare) + " from " + where + " and " +
         std::to_string(extra - spare) + " out of its words";
}

void check_cues(const ParsedText& text, Problems* problems) {
  const std::vector<uint8_t>& bytes = text.bytes;
  std::vector<size_t> cues;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == scroll_writer_cue) {
      cues.push_back(i);
    }
  }
  if (cues.size() != writer_cues.size()) {
    problems->push_back({text.file, "has " + std::to_string(cues.size()) +
                                        " {writer} codes, must have " +
                                        std::to_string(writer_cues.size()) +
                                        ": the writer types three pages, the last one at the "
                                        "end of the text"});
    return;
  }
  size_t first = 0;
  for (size_t k = 0; k < cues.size(); ++k) {
    const size_t cue = cues[k];
    const size_t length = cue + 1 - first;
    const size_t expected = writer_cues[k] + 1 - (k == 0 ? 0 : writer_cues[k - 1] + 1);
    const std::string off = length_error(length, expected);
    const std::string segment =
        "the segment ending in {writer} on line " + std::to_string(text.lines[cue]);
    if (!off.empty()) {
      problems->push_back({text.where(cue), off + ": " + segment + " must keep its length of " +
                                                std::to_string(expected) + " bytes; " +
                                                length_mend(text, cue, length, expected)});
    }
    const size_t spaces = spaces_before(bytes, cue);
    if (spaces < fewest_spaces_before_cue) {
      problems->push_back({text.where(cue), "the {writer} follows " + count_of(spaces, "space") +
                                                ", must follow at least " +
                                                std::to_string(fewest_spaces_before_cue) +
                                                " (one for each letter slot): make them {spaces " +
                                                std::to_string(fewest_spaces_before_cue) + "}"});
    }
    first = cue + 1;
  }
  if (first < bytes.size()) {
    problems->push_back({text.where(first), count_of(bytes.size() - first, "byte") +
                                                " after the last {writer}, which must end the "
                                                "text: take " +
                                                them(bytes.size() - first) + " out"});
  }
}

// The ball text must begin and end with exactly so many spaces.
void check_space_run(const ParsedText& text, bool at_start, size_t expected, Problems* problems) {
  const std::vector<uint8_t>& bytes = text.bytes;
  size_t count = 0;
  while (count < bytes.size() && bytes[at_start ? count : bytes.size() - 1 - count] == ' ') {
    ++count;
  }
  if (count != expected) {
    const size_t index = at_start ? 0 : bytes.size() - 1;
    problems->push_back({text.where(index), std::string(at_start ? "begins" : "ends") + " with " +
                                                std::to_string(count) + " spaces, must " +
                                                (at_start ? "begin" : "end") + " with exactly " +
                                                std::to_string(expected)});
  }
}

}  // namespace

Problems check_scroll_text(const ParsedText& text) {
  Problems problems;
  check_allowed_bytes(
      text, [](uint8_t b) { return is_upper_letter(b) || b == ' ' || b == '.' || b == 1; },
      "A-Z, space, full stop and {writer}", &problems);
  if (!text.bytes.empty() && !is_upper_letter(text.bytes[0])) {
    problems.push_back({text.where(0), "begins with " + describe_byte(text.bytes[0]) +
                                           ", must begin with a capital letter"});
  }
  check_cues(text, &problems);
  return problems;
}

Problems check_ball_text(const ParsedText& text) {
  Problems problems;
  const TextRole& role = text_role(TextId::ball);
  check_byte_count(text, role.bytes, " (the build adds the terminating 0)", &problems);
  check_allowed_bytes(
      text, [](uint8_t b) { return (is_upper_letter(b) && b != 'X') || b == ' '; },
      "spaces and A-Z without X (the ball font draws no X)", &problems);
  if (!text.bytes.empty()) {
    check_space_run(text, true, 18, &problems);
    check_space_run(text, false, 14, &problems);
  }
  return problems;
}

// The ball letters stand one spacing apart. The start slots' blanks, one spacing apart too, cover
// the band only when a blank is at least that wide; the scroller then leaves out of each blank the
// columns the one before it has just drawn, which is right only while drawing the blank over itself
// changes nothing: its colour must be one the letters are drawn over.
Problems check_ball_band_fonts(const FontRole& blank_font, const FontRole& ball_font,
                               const std::filesystem::path& fonts) {
  Problems problems;
  const std::string ball_sheet = (fonts / ball_font.sheet).string();
  const std::string blank_sheet = (fonts / blank_font.sheet).string();
  const std::string spacing = std::to_string(ball_slot_spacing);
  if (ball_font.width != ball_slot_spacing) {
    problems.push_back({ball_sheet, "its glyphs are " + std::to_string(ball_font.width) +
                                        " wide; the ball scroller spaces its letters " + spacing +
                                        " columns apart, so they must be " + spacing + " wide"});
  }
  if (blank_font.width < ball_slot_spacing) {
    problems.push_back({blank_sheet, "the blank glyph is " + std::to_string(blank_font.width) +
                                         " wide; the ball scroller's start slots show it " +
                                         spacing + " columns apart, so it must be at least " +
                                         spacing + " wide to cover the band without gaps"});
  }
  if (blank_font.blank_colour < 0 || blank_font.blank_colour > 255 ||
      !is_ball_background(static_cast<uint8_t>(blank_font.blank_colour))) {
    std::vector<int> background;
    for (int colour = 0; colour < 256; ++colour) {
      if (is_ball_background(static_cast<uint8_t>(colour))) {
        background.push_back(colour);
      }
    }
    problems.push_back({blank_sheet, "the blank colour " + std::to_string(blank_font.blank_colour) +
                                         " hides the ball letters; the ball scroller's start "
                                         "slots need one they pass in front of (" +
                                         describe_indices(background) + ")"});
  }
  return problems;
}

Problems check_text(const TextRole& role, const ParsedText& text) {
  Problems problems;
  switch (role.id) {
    case TextId::scroll:
      problems = check_scroll_text(text);
      break;
    case TextId::writer:
      problems = check_writer_text(text);
      break;
    case TextId::television:
      problems = check_television_text(text);
      break;
    case TextId::ball:
      problems = check_ball_text(text);
      break;
  }
  sort_by_place(text, &problems);
  return problems;
}

}  // namespace content
