// Shared text checks.
#include "tools/content/text_rule_helpers.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

namespace content {
namespace {

// Finds what is wrong with a text's bytes and words it for whoever edits the source.
// check_byte_count and check_allowed_bytes add problems and return whether their rule held, with
// count_of and length_error supplying parts of the wording. sort_by_place puts a list of such
// problems into source order by reading the places back out of the strings ParsedText::where
// makes.
bool is_lower_letter(uint8_t byte) {
  return byte >= 'a' && byte <= 'z';
}

uint8_t upper(uint8_t byte) {
  return is_lower_letter(byte) ? static_cast<uint8_t>(byte - 'a' + 'A') : byte;
}

bool printable(uint8_t byte) {
  return byte > 32 && byte < 127;
}

// "'e'" for one byte, "'elcome'" for a run of printable ones.
std::string quoted(const std::vector<uint8_t>& bytes, size_t first, size_t last) {
  // A single byte may be a space or a control code, which describe_byte names; longer runs come
  // only from printable kinds.
  if (last - first == 1) {
    return describe_byte(bytes[first]);
  }
  // Appended in place: GCC 12 warns (-Wrestrict, falsely) on "'" + std::string(...) + "'".
  std::string text = "'";
  text.append(bytes.begin() + static_cast<std::ptrdiff_t>(first),
              bytes.begin() + static_cast<std::ptrdiff_t>(last));
  text += "'";
  return text;
}

}  // namespace

std::string count_of(size_t count, const std::string& unit) {
  return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

std::string them(size_t count) {
  return count == 1 ? "it" : "them";
}

bool check_byte_count(const ParsedText& text, size_t expected, const std::string& extra,
                      Problems* problems) {
  if (text.bytes.size() == expected) {
    return true;
  }
  problems->push_back({text.file, length_error(text.bytes.size(), expected) +
                                      ": the text must keep its length of " +
                                      std::to_string(expected) + " bytes" + extra});
  return false;
}

bool check_allowed_bytes(const ParsedText& text, const std::function<bool(uint8_t)>& allowed,
                         const std::string& allowed_text, Problems* problems,
                         const std::vector<bool>& checked) {
  const std::vector<uint8_t>& bytes = text.bytes;
  // When `checked` is not empty it is indexed like the bytes, so it must be at least as long.
  const auto bad = [&](size_t i) { return (checked.empty() || checked[i]) && !allowed(bytes[i]); };
  // Lower-case letters whose capitals are allowed are one kind of run, other printable
  // characters another; a control code stands alone.
  const auto kind = [&](size_t i) {
    if (is_lower_letter(bytes[i]) && allowed(upper(bytes[i]))) {
      return 1;
    }
    return printable(bytes[i]) ? 2 : 3;
  };
  size_t runs = 0, unreported = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (!bad(i)) {
      continue;
    }
    size_t end = i + 1;
    // Where only capitals are allowed, the source `Welcome` gives one run, bytes 1 to 6, and the
    // advice to write 'ELCOME'. A run also ends with its source line, so the place reported fits
    // all of it.
    while (kind(i) != 3 && end < bytes.size() && bad(end) && kind(end) == kind(i) &&
           text.lines[end] == text.lines[i]) {
      ++end;
    }
    // Runs past the tenth add only their bytes to a total: two more runs of 3 and 1 bytes end as
    // "4 more bytes".
    if (++runs > most_byte_problems) {
      unreported += end - i;
    } else if (kind(i) == 1) {
      std::string capitals;
      for (size_t k = i; k < end; ++k) {
        capitals += static_cast<char>(upper(bytes[k]));
      }
      problems->push_back(
          {text.where(i), quoted(bytes, i, end) +
                              " is in lower case; the text holds capitals: write '" + capitals +
                              "'"});
    } else {
      problems->push_back(
          {text.where(i),
           quoted(bytes, i, end) + " may not stand here; the text may hold only " + allowed_text});
    }
    // The loop's ++i then goes on at `end`, the first byte after the run.
    i = end - 1;
  }
  if (unreported > 0) {
    problems->push_back({text.file, count_of(unreported, "more byte") + " the text may not hold"});
  }
  return runs == 0;
}

bool is_upper_letter(uint8_t byte) {
  return byte >= 'A' && byte <= 'Z';
}

void sort_by_place(const ParsedText& text, Problems* problems) {
  // Places are "file:line:column" (see ParsedText::where); the whole text's are the file alone.
  const auto place = [&](const Problem& problem) {
    // A place with a line but no column keeps column 0 and sorts ahead of the others on its line.
    // The file name is skipped by its length, so a colon in the path does not matter, but each
    // problem's place must begin with this text's file.
    std::pair<int, int> at{std::numeric_limits<int>::max(), 0};
    if (problem.where.size() > text.file.size()) {
      std::sscanf(problem.where.c_str() + text.file.size(), ":%d:%d", &at.first, &at.second);
    }
    return at;
  };
  std::stable_sort(problems->begin(), problems->end(),
                   [&](const Problem& a, const Problem& b) { return place(a) < place(b); });
}

std::string length_error(size_t length, size_t expected) {
  if (length == expected) {
    return "";
  }
  // The smaller is taken from the larger because size_t would wrap round below zero.
  const size_t off = length > expected ? length - expected : expected - length;
  return count_of(off, "byte") + (length > expected ? " too long" : " too short");
}

}  // namespace content
