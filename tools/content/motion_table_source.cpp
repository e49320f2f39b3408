// The motion table source reader.
#include "tools/content/motion_table_source.h"

#include <charconv>

namespace content {
namespace {

constexpr size_t most_word_problems = 10;
constexpr int largest_entry = 65535;  // the widest table stores 16 bits

bool is_separator(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == '\r';
}

}  // namespace

std::string TableEntries::where(size_t index) const {
  if (index < lines.size()) {
    return file + ":" + std::to_string(lines[index]);
  }
  return lines.empty() ? file : file + ":" + std::to_string(lines.back());
}

TableEntries parse_table_source(const std::string& source, const std::string& file,
                                Problems* problems) {
  TableEntries table;
  table.file = file;
  size_t bad = 0;
  int line = 1;
  for (size_t i = 0; i < source.size();) {
    const char c = source[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == '#') {
      while (i < source.size() && source[i] != '\n') {
        ++i;
      }
    } else if (is_separator(c)) {
      ++i;
    } else {
      size_t end = i;
      while (end < source.size() && !is_separator(source[end]) && source[end] != '\n' &&
             source[end] != '#') {
        ++end;
      }
      const std::string word = source.substr(i, end - i);
      int value = 0;
      const auto [last, error] = std::from_chars(word.data(), word.data() + word.size(), value);
      if (error != std::errc() || last != word.data() + word.size() || word[0] == '-' ||
          value > largest_entry) {
        if (++bad <= most_word_problems) {
          problems->push_back(
              {file + ":" + std::to_string(line),
               "'" + word + "' is not a number 0-" + std::to_string(largest_entry)});
        }
      } else {
        table.values.push_back(value);
        table.lines.push_back(line);
      }
      i = end;
    }
  }
  return table;
}

}  // namespace content
