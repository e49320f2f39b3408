// The writer text's rules: four segments of the sizes the scenes' timing rests on, each closed by
// its wipe and {end}. The writer's x and y are followed through every control code, as the writer
// moves them, so that each typed line is checked where it lands: inside the screen.
#include "pc/pc_layout.h"
#include "tools/content/text_rule_helpers.h"
#include "tools/content/text_rules.h"

namespace content {
namespace {

constexpr int cell = 20;  // each character advances x by 20, the writer font's width
constexpr int glyph_rows = 18;
constexpr int line_x = 10;  // where a line starts
constexpr int last_column = screen_width - 1;
constexpr int last_row = screen_height - 1;

// A run of typed characters between control codes, where the writer put it.
struct TypedLine {
  size_t first;  // byte index
  int x, y;
  int length;
};

// What closes each segment: its size and the codes at its end (the wipe, then {end}).
struct SegmentEnd {
  size_t bytes;
  std::vector<uint8_t> ending;
};

const std::vector<SegmentEnd>& segment_ends() {
  static const std::vector<SegmentEnd> ends = {{70, {writer_mirror, writer_end}},
                                               {64, {writer_fold, writer_end}},
                                               {209, {writer_end}},
                                               {93, {writer_end}}};
  return ends;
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
        segment.lines.push_back({i, x, y, 0});
        in_line = true;
      }
      TypedLine& line = segment.lines.back();
      ++line.length;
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

// The codes as the source names them: "{fold}{end}".
std::string code_names(const std::vector<uint8_t>& codes) {
  std::string names;
  for (uint8_t code : codes) {
    for (const NamedCode& named : text_role(TextId::writer).codes) {
      if (named.byte == code) {
        names += std::string("{") + named.name + "}";
      }
    }
  }
  return names;
}

void check_segment(const ParsedText& text, size_t number, const Segment& segment,
                   const SegmentEnd& plan, Problems* problems) {
  const std::string name = "page " + std::to_string(number + 1);
  const size_t bytes = segment.end - segment.first;
  const std::string off = length_error(bytes, plan.bytes);
  if (!off.empty()) {
    const size_t last = segment.end - 1;
    const bool long_page = bytes > plan.bytes;
    const std::string mend = long_page ? "take " + them(bytes - plan.bytes) + " out of its text"
                                       : "add " + them(plan.bytes - bytes) + " to its text";
    problems->push_back({text.where(last), off + ": " + name + ", ending in {end} on line " +
                                               std::to_string(text.lines[last]) +
                                               ", must keep its length of " +
                                               std::to_string(plan.bytes) + " bytes; " + mend});
  }
  // Only the codes that close the segment may wipe or end it.
  const size_t closing = plan.ending.size();
  for (size_t i = segment.first; i < segment.end; ++i) {
    const uint8_t b = text.bytes[i];
    const bool in_ending = i + closing >= segment.end;
    if (in_ending && b != plan.ending[closing - (segment.end - i)]) {
      problems->push_back({text.where(i), name + " must end in " + code_names(plan.ending) +
                                              ", not in " + describe_byte(b)});
      break;
    }
    if (!in_ending && (b == writer_fold || b == writer_mirror)) {
      problems->push_back({text.where(i), name + ": a " +
                                              (b == writer_fold ? "{fold}" : "{mirror}") +
                                              " before the page's end wipes it early; only " +
                                              code_names(plan.ending) + " may end it"});
    }
  }
}

}  // namespace

Problems check_writer_text(const ParsedText& text) {
  Problems problems;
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
        const int over = (right - last_column + cell - 1) / cell;
        problems.push_back({text.where(line.first),
                            "the typed line runs from pixel column " + std::to_string(line.x) +
                                " to " + std::to_string(right) + ", past the screen's last, " +
                                std::to_string(last_column) + ": take " +
                                count_of(static_cast<size_t>(over), "character") +
                                " out of it or go on after a {down}"});
      }
      if (line.y < 0 || line.y + glyph_rows - 1 > last_row) {
        problems.push_back(
            {text.where(line.first), "the typed line is on rows " + std::to_string(line.y) +
                                         " to " + std::to_string(line.y + glyph_rows - 1) +
                                         ", off the screen's rows 0-" + std::to_string(last_row) +
                                         ": move it with {up} or {down}"});
      }
    }
  }
  const std::vector<SegmentEnd>& plans = segment_ends();
  for (size_t i = 0; i < segments.size() && i < plans.size(); ++i) {
    check_segment(text, i, segments[i], plans[i], &problems);
  }
  if (segments.size() != plans.size() || (!text.bytes.empty() && text.bytes.back() != writer_end)) {
    size_t ended = 0;
    for (uint8_t b : text.bytes) {
      ended += b == writer_end;
    }
    problems.push_back(
        {text.file,
         "has " + std::to_string(ended) + " pages ending in {end}" +
             (text.bytes.empty() || text.bytes.back() == writer_end ? ""
                                                                    : " and bytes after the last") +
             ", must be exactly " + std::to_string(plans.size()) + " pages, each ending in {end}"});
    check_byte_count(text, text_role(TextId::writer).bytes,
                     " (no terminator: each page ends in {end})", &problems);
  }
  return problems;
}

}  // namespace content
