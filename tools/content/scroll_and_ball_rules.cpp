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

// Where the scroller hands over to the writer. Spaces must come first, one for each letter slot,
// so that every slot holds a space when the writer takes over.
constexpr std::array<size_t, 3> writer_cues = {245, 843, 1107};
constexpr size_t fewest_spaces_before_cue = letter_slot_count;

size_t spaces_before(const std::vector<uint8_t>& bytes, size_t position) {
  size_t count = 0;
  while (count < position && bytes[position - 1 - count] == ' ') {
    ++count;
  }
  return count;
}

void check_cues(const ParsedText& text, Problems* problems) {
  const std::vector<uint8_t>& bytes = text.bytes;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != scroll_writer_cue) {
      continue;
    }
    const bool expected = std::find(writer_cues.begin(), writer_cues.end(), i) != writer_cues.end();
    if (!expected) {
      problems->push_back({text.where(i), at_byte(i) + " is {writer}; the writer is called only at "
                                                       "bytes 245, 843 and 1107"});
    }
  }
  for (const size_t cue : writer_cues) {
    if (cue >= bytes.size() || bytes[cue] != scroll_writer_cue) {
      problems->push_back(
          {text.where(cue), at_byte(cue) + " must be {writer}" +
                                (cue < bytes.size() ? ", not " + describe_byte(bytes[cue])
                                                    : ", past the end of the text")});
      continue;
    }
    const size_t spaces = spaces_before(bytes, cue);
    if (spaces < fewest_spaces_before_cue) {
      problems->push_back({text.where(cue), "the {writer} at " + at_byte(cue) + " follows " +
                                                std::to_string(spaces) +
                                                " spaces, must follow at least " +
                                                std::to_string(fewest_spaces_before_cue) +
                                                " (one for each letter slot)"});
    }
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
  const TextRole& role = text_role(TextId::scroll);
  check_byte_count(text, role.bytes, " (the build adds the terminating 0)", &problems);
  check_allowed_bytes(
      text, [](uint8_t b) { return is_upper_letter(b) || b == ' ' || b == '.' || b == 1; },
      "A-Z, space, full stop and {writer}", &problems);
  if (!text.bytes.empty() && !is_upper_letter(text.bytes[0])) {
    problems.push_back({text.where(0), "begins with " + describe_byte(text.bytes[0]) +
                                           ", must begin with a letter"});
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
  switch (role.id) {
    case TextId::scroll:
      return check_scroll_text(text);
    case TextId::writer:
      return check_writer_text(text);
    case TextId::television:
      return check_television_text(text);
    case TextId::ball:
      return check_ball_text(text);
  }
  return {};
}

}  // namespace content
