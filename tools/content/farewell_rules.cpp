// Farewell text rules of the content checker.
#include "tools/content/farewell_rules.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace content {
namespace {

// The built text cut at its CR LF pairs; `unterminated` is what follows the last pair.
struct FarewellLines {
  std::vector<std::string> lines;
  std::string unterminated;
};

// "A\r\nB" gives the one line "A" and leaves "B" unterminated; an empty body gives no lines and an
// empty remainder.
FarewellLines split_lines(const std::string& body) {
  FarewellLines split;
  size_t start = 0;
  for (size_t end; (end = body.find("\r\n", start)) != std::string::npos; start = end + 2) {
    split.lines.push_back(body.substr(start, end - start));
  }
  // When the body ends in CR LF, start equals its size; substr accepts that and returns an empty
  // string.
  split.unterminated = body.substr(start);
  return split;
}

std::string line_list(const std::vector<int>& numbers) {
  std::string text;
  for (int number : numbers) {
    text += (text.empty() ? "" : ", ") + std::to_string(number);
  }
  return text;
}

// Looks at the source rather than the built bytes, which hold a CR for every LF and so could not
// show where one came from.
void check_source(const std::string& source, const std::string& where, Problems* problems) {
  if (source.find('\r') != std::string::npos) {
    problems->push_back({where,
                         "holds carriage returns: store the text with LF line endings "
                         "(the build adds the CR)"});
  }
}

// An unterminated tail is not counted as a line, so 18 lines without the final break are reported
// twice: for the missing break and for having 17 lines.
void check_counts(const FarewellLines& split, const std::string& where, Problems* problems) {
  if (!split.unterminated.empty()) {
    problems->push_back({where, "the last line does not end in a line break"});
  }
  const int count = static_cast<int>(split.lines.size());
  if (count != farewell_lines) {
    problems->push_back({where, "has " + std::to_string(count) + " lines, must have " +
                                    std::to_string(farewell_lines)});
  }
  std::vector<int> empty;
  for (int i = 0; i < count; ++i) {
    if (split.lines[i].empty()) {
      // Editors count lines from 1, so the index is shifted before it reaches the message.
      empty.push_back(i + 1);
    }
  }
  if (static_cast<int>(empty.size()) != farewell_empty_lines) {
    problems->push_back({where, "has " + std::to_string(empty.size()) + " empty lines" +
                                    (empty.empty() ? "" : " (" + line_list(empty) + ")") +
                                    ", must have " + std::to_string(farewell_empty_lines)});
  }
}

void check_longest(const FarewellLines& split, const std::string& where, Problems* problems) {
  size_t longest = 0;
  std::vector<int> at;
  for (size_t i = 0; i < split.lines.size(); ++i) {
    const size_t length = split.lines[i].size();
    if (length > longest) {
      longest = length;
      at.clear();
    }
    // Must follow the update above, so that a line that has just set a new maximum is recorded as
    // well.
    if (length == longest) {
      at.push_back(static_cast<int>(i) + 1);
    }
  }
  if (longest != farewell_longest_line) {
    problems->push_back({where, "its longest line is " + std::to_string(longest) + " characters" +
                                    (at.empty() ? "" : " (" + line_list(at) + ")") +
                                    ", must be exactly " + std::to_string(farewell_longest_line)});
  }
}

// Each line with a '$' or a byte outside printable ASCII, once, at its first such byte; a file
// that is not text at all stops after a few lines.
void check_characters(const FarewellLines& split, const std::string& where, Problems* problems) {
  constexpr size_t most_reported = 10;
  // Works on a copy so that the unterminated tail can be added and checked like the other lines.
  std::vector<std::string> lines = split.lines;
  if (!split.unterminated.empty()) {
    lines.push_back(split.unterminated);
  }
  // The limit counts from here, so problems found by the earlier checks do not use it up.
  const size_t first_problem = problems->size();
  for (size_t i = 0; i < lines.size() && problems->size() - first_problem < most_reported; ++i) {
    const std::string& line = lines[i];
    const std::string at = "line " + std::to_string(i + 1) + " column ";
    const size_t dollar = line.find('$');
    if (dollar != std::string::npos) {
      problems->push_back(
          {where, at + std::to_string(dollar + 1) + " holds a '$', where DOS would stop printing"});
    }
    // A source line ending in CR LF is built as CR CR LF; the split leaves the first CR at the end
    // of the line, and it is reported here as 0x0D.
    const auto bad = std::find_if(line.begin(), line.end(), [](char c) {
      return static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126;
    });
    if (bad != line.end()) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(*bad));
      problems->push_back({where, at + std::to_string(bad - line.begin() + 1) + " holds byte " +
                                      code + ", not printable ASCII"});
    }
  }
}

}  // namespace

// "A\nB\n" becomes "A\r\nB\r\n$". An existing CR is copied unchanged, so the LF after it still
// gets one of its own.
std::string farewell_bytes(const std::string& source) {
  std::string bytes;
  // Room for one CR per expected line and the '$'; a text with more lines just makes the string
  // grow.
  bytes.reserve(source.size() + farewell_lines + 1);
  for (char c : source) {
    if (c == '\n') {
      bytes += '\r';
    }
    bytes += c;
  }
  return bytes + '$';
}

// Runs every check even after one fails, so a single run lists all kinds of problems. Counts,
// lengths and characters are judged on the built form, the source only for its line ends.
Problems check_farewell(const std::string& source, const std::string& where) {
  Problems problems;
  check_source(source, where, &problems);
  const std::string bytes = farewell_bytes(source);
  // Removes just the closing '$', so one typed in the text is still found by check_characters. The
  // built bytes hold at least that '$', so the subtraction cannot wrap even for an empty source.
  const std::string body = bytes.substr(0, bytes.size() - 1);
  const FarewellLines split = split_lines(body);
  check_counts(split, where, &problems);
  check_longest(split, where, &problems);
  if (body.size() != farewell_bytes_before_end) {
    problems.push_back(
        {where, "is " + std::to_string(body.size()) + " bytes with CR LF line ends, must be " +
                    std::to_string(farewell_bytes_before_end) + " (the closing '$' makes " +
                    std::to_string(farewell_bytes_before_end + 1) + ")"});
  }
  check_characters(split, where, &problems);
  return problems;
}

}  // namespace content
