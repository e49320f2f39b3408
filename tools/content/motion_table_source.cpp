// The motion table source reader.
#include "tools/content/motion_table_source.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace content {
namespace {

// Turns a table source into a flat list of entries in two passes: the text is first split into
// words that remember their line, then a Reader expands the words in order into the growing table.
// Copies read from that same table, so they can reach only entries produced by earlier words. A
// refused word adds no entries but reading goes on, so one run can report several mistakes; the
// Reader's count of refusals caps the list and feeds the closing summary.
constexpr size_t most_word_problems = 10;

bool is_separator(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == '\r';
}

struct Word {
  std::string text;
  int line;
};

// A newline is no separator here: it has its own branch so that the line count stays right. A
// comment stops before its newline for the same reason.
std::vector<Word> split_words(const std::string& source) {
  std::vector<Word> words;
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
      // A `#` ends a word even without a space before it, so "12#peak" gives the word "12".
      while (end < source.size() && !is_separator(source[end]) && source[end] != '\n' &&
             source[end] != '#') {
        ++end;
      }
      words.push_back({source.substr(i, end - i), line});
      i = end;
    }
  }
  return words;
}

// A whole word of decimal digits, 0-largest_table_entry.
std::optional<int> number(const std::string& text) {
  int value = 0;
  const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end pointer must be checked
  // to refuse "12x". The test for '-' also refuses "-0", which would otherwise parse as 0.
  if (text.empty() || text[0] == '-' || error != std::errc() || last != text.data() + text.size() ||
      value > largest_table_entry) {
    return std::nullopt;
  }
  return value;
}

// "X" or "X*N" with N at least 1; `times` is 1 without the star.
bool split_times(const std::string& text, std::string* base, int* times) {
  const size_t star = text.find('*');
  *base = text.substr(0, star);
  *times = 1;
  if (star == std::string::npos) {
    return true;
  }
  // "7*" leaves an empty count, which number() refuses just as it does a second star in "7*2*3".
  const std::optional<int> count = number(text.substr(star + 1));
  if (!count || *count == 0) {
    return false;
  }
  *times = *count;
  return true;
}

struct Reader {
  const std::string& file;
  Problems* problems;
  TableEntries table;
  size_t bad = 0;

  void refuse(int line, const std::string& what) {
    if (++bad <= most_word_problems) {
      problems->push_back({file + ":" + std::to_string(line), what});
    }
  }

  // Appends `values` `times` over, unless that grows the table past its limit.
  void append(const std::vector<int>& values, int times, const Word& word) {
    // Checked before anything is inserted, so a refused word leaves the table as it was. With 3
    // entries listed, `as 0-2*2` needs 3 + 3 * 2 = 9.
    if (table.values.size() + values.size() * static_cast<size_t>(times) > most_table_entries) {
      refuse(word.line, "'" + word.text + "' grows the table past " +
                            std::to_string(most_table_entries) + " entries");
      return;
    }
    for (int k = 0; k < times; ++k) {
      table.values.insert(table.values.end(), values.begin(), values.end());
    }
    // Only the new places are filled with this line; earlier ones keep theirs. This keeps `lines`
    // as long as `values`, which where() relies on.
    table.lines.resize(table.values.size(), word.line);
  }

  void read_value(const Word& word) {
    std::string base;
    int times = 1;
    const std::optional<int> value =
        split_times(word.text, &base, &times) ? number(base) : std::nullopt;
    if (!value) {
      refuse(word.line, "'" + word.text + "' is not a number 0-" +
                            std::to_string(largest_table_entry) + " or a repeat V*N");
      return;
    }
    append({*value}, times, word);
  }

  // `as A-B[*N]` or `reversed A-B`: entries A-B, which must already be listed.
  void read_copy(const Word& keyword, const Word* range) {
    const bool reversed = keyword.text == "reversed";
    const std::string example = reversed ? "'reversed 51-80'" : "'as 51-80' or 'as 51-80*6'";
    std::string base;
    int times = 1;
    const size_t dash = range ? range->text.find('-') : std::string::npos;
    std::optional<int> first, last;
    // A star before the dash, as in "5*2-8", fails in split_times because the count would be
    // "2-8". So the base still holds the dash when it is cut in two below. `reversed` takes no
    // repeat beyond 1.
    if (dash != std::string::npos && split_times(range->text, &base, &times) &&
        (!reversed || times == 1)) {
      first = number(base.substr(0, base.find('-')));
      last = number(base.substr(base.find('-') + 1));
    }
    const int line = range ? range->line : keyword.line;
    const std::string text = keyword.text + (range ? " " + range->text : "");
    if (!first || !last || *first > *last) {
      refuse(line, "'" + text + "' needs a range of earlier entries, like " + example);
      return;
    }
    if (static_cast<size_t>(*last) >= table.values.size()) {
      refuse(line, "'" + text + "' copies entries " + std::to_string(*first) + "-" +
                       std::to_string(*last) + ", but only " +
                       (table.values.empty() ? std::string("none")
                                             : "0-" + std::to_string(table.values.size() - 1)) +
                       " are listed before it");
      return;
    }
    // The stretch is copied out first because append inserts into the same vector, which may move
    // its storage and invalidate iterators into it. The + 1 makes the range include entry B.
    std::vector<int> values(table.values.begin() + *first, table.values.begin() + *last + 1);
    if (reversed) {
      std::reverse(values.begin(), values.end());
    }
    append(values, times, {text, line});
  }
};

}  // namespace

std::string TableEntries::where(size_t index) const {
  if (index < lines.size()) {
    return file + ":" + std::to_string(lines[index]);
  }
  // An index past the end falls back to the last entry's line, or to the bare file name when the
  // table is empty.
  return lines.empty() ? file : file + ":" + std::to_string(lines.back());
}

TableEntries parse_table_source(const std::string& source, const std::string& file,
                                Problems* problems) {
  Reader reader{file, problems, {}};
  reader.table.file = file;
  const std::vector<Word> words = split_words(source);
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].text == "as" || words[i].text == "reversed") {
      const Word* range = i + 1 < words.size() ? &words[i + 1] : nullptr;
      reader.read_copy(words[i], range);
      // The word after the keyword is consumed even when it proves to be no range, so it is not
      // reported a second time as a bad value.
      i += range ? 1 : 0;
    } else {
      reader.read_value(words[i]);
    }
  }
  if (reader.bad > most_word_problems) {
    problems->push_back({file, std::to_string(reader.bad - most_word_problems) +
                                   " more words that are not entries"});
  }
  return reader.table;
}

}  // namespace content
