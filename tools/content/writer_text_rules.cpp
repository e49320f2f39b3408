// The writer text's rules. The writer's x and y are followed through every control code, as the
// writer moves them, so that each typed line is checked where it lands on the screen.
#include <cstdio>
#include <optional>

#include "tools/content/text_rule_helpers.h"
#include "tools/content/text_rules.h"

namespace content {
namespace {

constexpr int cell = 20;    // each character advances x by 20
constexpr int line_x = 10;  // where a line starts
constexpr int half_x = 20;  // where it starts after {half}
constexpr int last_column = 319;

// A run of typed characters between control codes, where the writer put it.
struct TypedLine {
  size_t first;  // byte index
  int x, y;
  int length;
  bool only_spaces;
};

// What a segment must type: each line's place and length. A line of spaces erases; `x` empty
// means any start; `same_x_as` names an earlier line of the segment whose x it must repeat.
struct PlannedLine {
  std::optional<int> x;
  int y;
  int length;
  bool spaces;
  int same_x_as = -1;
};

struct SegmentPlan {
  size_t bytes;
  std::vector<PlannedLine> lines;
  std::vector<uint8_t> ending;  // the codes that close it
};

std::vector<SegmentPlan> segment_plans() {
  std::vector<SegmentPlan> plans;
  plans.push_back({70,
                   {{line_x, 10, 11, false},
                    {line_x, 30, 11, false},
                    {half_x, 50, 11, false},
                    {line_x, 70, 15, false},
                    {std::nullopt, 90, 15, true}},
                   {writer_mirror, writer_end}});
  plans.push_back({64,
                   {{line_x, 10, 14, false},
                    {line_x, 30, 12, false},
                    {line_x, 50, 9, false},
                    {half_x, 70, 9, false},
                    {half_x, 90, 11, false}},
                   {writer_down, writer_fold, writer_end}});
  // Four lines typed on row 50, each erased by spaces on the row below and then over itself.
  SegmentPlan third{209, {}, {writer_end}};
  for (int k = 0; k < 4; ++k) {
    const int x = (k == 1 || k == 2) ? half_x : line_x;
    const int line = static_cast<int>(third.lines.size());
    third.lines.push_back({x, 50, 15, false});
    third.lines.push_back({std::nullopt, 70, 15, true});
    third.lines.push_back({std::nullopt, 50, 15, true, line});
  }
  plans.push_back(third);
  plans.push_back({93,
                   {{half_x, 10, 15, false},
                    {line_x, 30, 15, false},
                    {half_x, 70, 10, false},
                    {line_x, 90, 12, false},
                    {line_x, 110, 13, false},
                    {half_x, 150, 13, false}},
                   {writer_end}});
  return plans;
}

struct Segment {
  size_t first = 0, end = 0;  // byte indices; end is one past its {end}
  std::vector<TypedLine> lines;
};

// Runs the writer's moves over the whole text, cutting it at each {end}.
std::vector<Segment> simulate(const std::vector<uint8_t>& bytes) {
  std::vector<Segment> segments;
  Segment segment;
  int x = line_x, y = 10;
  bool in_line = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = bytes[i];
    const bool control = b == writer_down || b == writer_up || b == writer_half ||
                         b == writer_fold || b == writer_mirror || b == writer_end;
    if (!control) {
      if (!in_line) {
        segment.lines.push_back({i, x, y, 0, true});
        in_line = true;
      }
      TypedLine& line = segment.lines.back();
      ++line.length;
      line.only_spaces &= b == ' ';
      x += cell;
      continue;
    }
    in_line = false;
    if (b == writer_down) {
      x = line_x;
      y += cell;
    } else if (b == writer_up) {
      x = line_x;
      y -= cell;
    } else if (b == writer_half) {
      x += cell / 2;
    } else if (b == writer_fold || b == writer_mirror) {
      x = line_x;  // the wipe starts a fresh page
      y = 10;
    } else {
      segment.end = i + 1;
      segments.push_back(segment);
      segment = Segment{};
      segment.first = i + 1;
    }
  }
  if (segment.first < bytes.size()) {
    segment.end = bytes.size();
    segments.push_back(segment);
  }
  return segments;
}

std::string code_list(const std::vector<uint8_t>& codes) {
  std::string list;
  for (uint8_t code : codes) {
    list += (list.empty() ? "" : ", ") + std::to_string(code);
  }
  return list;
}

std::string place(int x, int y) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d, %d)", x, y);
  return text;
}

void check_line(const ParsedText& text, const std::string& name, const Segment& segment,
                size_t number, const PlannedLine& plan, Problems* problems) {
  const TypedLine& line = segment.lines[number];
  const std::string what =
      name + ", line " + std::to_string(number + 1) + " (" + at_byte(line.first) + ")";
  std::optional<int> x = plan.x;
  if (plan.same_x_as >= 0) {
    x = segment.lines[plan.same_x_as].x;
  }
  if (line.y != plan.y || (x && line.x != *x)) {
    problems->push_back(
        {text.where(line.first), what + " is typed at " + place(line.x, line.y) + ", must be at " +
                                     (x ? place(*x, plan.y) : "y = " + std::to_string(plan.y)) +
                                     (plan.same_x_as >= 0 ? ", over the line it erases" : "")});
  }
  if (line.length != plan.length || (plan.spaces && !line.only_spaces)) {
    problems->push_back({text.where(line.first),
                         what + " types " + std::to_string(line.length) +
                             (line.only_spaces ? " spaces" : " characters") + ", must type " +
                             std::to_string(plan.length) + (plan.spaces ? " spaces" : "")});
  }
}

void check_segment(const ParsedText& text, size_t number, const Segment& segment,
                   const SegmentPlan& plan, Problems* problems) {
  const std::string name = "segment " + std::to_string(number + 1);
  const size_t bytes = segment.end - segment.first;
  if (bytes != plan.bytes) {
    problems->push_back({text.where(segment.first), name + " (from " + at_byte(segment.first) +
                                                        ") is " + std::to_string(bytes) +
                                                        " bytes, must be " +
                                                        std::to_string(plan.bytes)});
  }
  if (segment.lines.size() != plan.lines.size()) {
    problems->push_back({text.where(segment.first),
                         name + " types " + std::to_string(segment.lines.size()) +
                             " lines (runs of characters between control codes), must type " +
                             std::to_string(plan.lines.size())});
  }
  for (size_t i = 0; i < segment.lines.size() && i < plan.lines.size(); ++i) {
    check_line(text, name, segment, i, plan.lines[i], problems);
  }
  // Only the codes that close the segment may wipe or end it.
  const size_t closing = plan.ending.size();
  for (size_t i = segment.first; i < segment.end; ++i) {
    const uint8_t b = text.bytes[i];
    const bool in_ending = i + closing >= segment.end;
    if (in_ending && b != plan.ending[closing - (segment.end - i)]) {
      problems->push_back({text.where(i), name + " must end with the codes " +
                                              code_list(plan.ending) + "; " + at_byte(i) + " is " +
                                              describe_byte(b)});
      break;
    }
    if (!in_ending && (b == writer_fold || b == writer_mirror)) {
      problems->push_back({text.where(i), name + ": " + at_byte(i) + " is a " +
                                              (b == writer_fold ? "{fold}" : "{mirror}") +
                                              " before the segment's end"});
    }
  }
}

}  // namespace

Problems check_writer_text(const ParsedText& text) {
  Problems problems;
  const TextRole& role = text_role(TextId::writer);
  check_byte_count(text, role.bytes, " (no terminator: each segment ends in {end})", &problems);
  check_allowed_bytes(
      text,
      [](uint8_t b) {
        return is_upper_letter(b) || b == ' ' || b == writer_down || b == writer_up ||
               b == writer_half || b == writer_fold || b == writer_mirror || b == writer_end;
      },
      "A-Z, space, {down}, {up}, {half}, {fold}, {mirror} and {end}", &problems);
  const std::vector<Segment> segments = simulate(text.bytes);
  for (const Segment& segment : segments) {
    for (const TypedLine& line : segment.lines) {
      const int right = line.x + cell * line.length - 1;
      if (right > last_column) {
        problems.push_back({text.where(line.first),
                            "the line at " + at_byte(line.first) + " runs from column " +
                                std::to_string(line.x) + " to " + std::to_string(right) +
                                ", past the screen's last column " + std::to_string(last_column)});
      }
    }
  }
  const std::vector<SegmentPlan> plans = segment_plans();
  for (size_t i = 0; i < segments.size() && i < plans.size(); ++i) {
    check_segment(text, i, segments[i], plans[i], &problems);
  }
  if (segments.size() != plans.size() || (!text.bytes.empty() && text.bytes.back() != writer_end)) {
    size_t ended = 0;
    for (uint8_t b : text.bytes) {
      ended += b == writer_end;
    }
    problems.push_back({text.file, "has " + std::to_string(ended) + " segments ending in {end}" +
                                       (text.bytes.empty() || text.bytes.back() == writer_end
                                            ? ""
                                            : " and bytes after the last") +
                                       ", must be exactly " + std::to_string(plans.size()) +
                                       " segments, each ending in {end}"});
  }
  return problems;
}

}  // namespace content
