// The text notation reader.
#include "tools/content/text_notation.h"

#include "tools/content/problem.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace content {
namespace {

// Turns a text source into the bytes it stands for and remembers the place each byte came from.
// parse_text_notation cuts the source into lines and hands them in order to one NotationReader,
// which appends bytes through add() and carries on after an error, so one pass can report many.
// ParsedText::where turns a byte index back into a source place for messages.
constexpr size_t most_notation_problems = 20;

// A decimal number of at most `highest`, the whole word; false if it is not one.
bool parse_number(const std::string& word, int highest, int* value) {
  const char* end = word.data() + word.size();
  // from_chars stops at the first character that is no digit, so "12x" leaves `last` short of
  // `end` and is refused. `*value` may change even when the result is false: "300" with `highest`
  // 255 stores 300.
  const auto [last, error] = std::from_chars(word.data(), end, *value);
  return error == std::errc() && last == end && !word.empty() && word[0] != '-' &&
         *value <= highest;
}

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

// One reader serves one source: the byte limit, the failure count and the current line carry over
// between read_line calls, and take() moves the result out, so it comes last. `codes` is held by
// reference and must outlive the reader.
class NotationReader {
 public:
  NotationReader(const std::vector<NamedCode>& codes, const std::string& file, Problems* problems)
      : codes_(codes), problems_(problems) {
    text_.file = file;
  }

  void read_line(const std::string& line, int number) {
    line_ = number;
    // Only a '#' in the first column makes a comment; further along it is a character of the text.
    if (!line.empty() && line[0] == '#') {
      return;
    }
    for (size_t i = 0; i < line.size(); ++i) {
      const auto c = static_cast<unsigned char>(line[i]);
      if (c == '{') {
        const size_t close = line.find('}', i);
        if (close == std::string::npos) {
          fail(i, "'{' without a closing '}' on the same line");
          // The rest of the line is dropped here, as the end of the code is unknown; a stray '}'
          // costs only itself.
          return;
        }
        read_code(line.substr(i + 1, close - i - 1), i);
        i = close;
      } else if (c == '}') {
        fail(i, "'}' without an opening '{'");
      } else if (c < 32 || c == 127) {
        fail(i, "holds the raw control character " + describe_byte(c) +
                    "; write control codes as {N} or by name");
      } else {
        add(c, i);
      }
    }
  }

  ParsedText take() { return std::move(text_); }

 private:
  void read_code(const std::string& inside, size_t column) {
    const std::vector<std::string> words = words_of(inside);
    int value = 0;
    if (words.size() == 1 && parse_number(words[0], 255, &value)) {
      add(static_cast<uint8_t>(value), column);
      return;
    }
    if (words.size() == 2 && words[0] == "spaces") {
      if (!parse_number(words[1], 9999, &value) || value == 0) {
        fail(column, "{spaces N} needs a count of 1-9999, not '" + words[1] + "'");
        return;
      }
      for (int i = 0; i < value; ++i) {
        add(' ', column);
      }
      return;
    }
    for (const NamedCode& code : codes_) {
      // `{}` holds no words, so it matches no name and is reported as an unknown code.
      if (words.empty() || words[0] != code.name) {
        continue;
      }
      if (!code.takes_argument && words.size() == 1) {
        add(code.byte, column);
        return;
      }
      if (code.takes_argument && words.size() == 2 && parse_number(words[1], 255, &value)) {
        add(code.byte, column);
        add(static_cast<uint8_t>(value), column);
        return;
      }
      // The name is known but its argument is wrong, so the message shows the right form and the
      // search ends before the unknown-code message.
      fail(column, std::string("{") + code.name + (code.takes_argument ? " N}" : "}") + " takes " +
                       (code.takes_argument ? "one number 0-255" : "no argument") + ", not {" +
                       inside + "}");
      return;
    }
    fail(column, "unknown code " + quoted_input(inside, "{", "}") + known_codes());
  }

  std::string known_codes() const {
    std::string list = "; this text knows {N} (0-255), {spaces N}";
    for (const NamedCode& code : codes_) {
      list += std::string(", {") + code.name + (code.takes_argument ? " N}" : "}");
    }
    return list;
  }

  void add(uint8_t byte, size_t column) {
    // Bytes past the limit are dropped but reading goes on, so later notation errors are still
    // found. `cut_` keeps this to one problem for the whole text.
    if (text_.bytes.size() == most_text_bytes) {
      if (!cut_) {
        cut_ = true;
        problems_->push_back({text_.file + ":" + std::to_string(line_),
                              "the text stands for more than " + std::to_string(most_text_bytes) +
                                  " bytes; the rest is not read"});
      }
      return;
    }
    // The three vectors grow together, since where() and from_one_code() look up a byte's place by
    // its index.
    text_.bytes.push_back(byte);
    text_.lines.push_back(line_);
    text_.columns.push_back(static_cast<int>(column + 1));
  }

  void fail(size_t column, const std::string& what) {
    // From the 21st failure on nothing is added; the problem about the byte limit is not counted
    // here.
    if (++failures_ > most_notation_problems) {
      return;
    }
    problems_->push_back(
        {text_.file + ":" + std::to_string(line_) + ":" + std::to_string(column + 1), what});
  }

  const std::vector<NamedCode>& codes_;
  Problems* problems_;
  ParsedText text_;
  int line_ = 0;
  size_t failures_ = 0;
  bool cut_ = false;
};

}  // namespace

std::string ParsedText::where(size_t index) const {
  if (lines.empty()) {
    return file;
  }
  const size_t at = std::min(index, lines.size() - 1);
  return file + ":" + std::to_string(lines[at]) + ":" + std::to_string(columns[at]);
}

// Neighbouring characters differ in column, so an equal place means one code: in `A{spaces 3}`
// bytes 1 to 3 all have column 2. An empty range gives false, and `last` must not exceed the
// number of bytes.
bool ParsedText::from_one_code(size_t first, size_t last) const {
  for (size_t i = first + 1; i < last; ++i) {
    if (lines[i] != lines[first] || columns[i] != columns[first]) {
      return false;
    }
  }
  return first < last;
}

ParsedText parse_text_notation(const std::string& source, const std::vector<NamedCode>& codes,
                               const std::string& file, Problems* problems) {
  NotationReader reader(codes, file, problems);
  size_t start = 0;
  for (int number = 1; start < source.size(); ++number) {
    size_t end = source.find('\n', start);
    if (end == std::string::npos) {
      end = source.size();
    }
    std::string line = source.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();  // a CR LF line end is an editor's newline too
    }
    reader.read_line(line, number);
    start = end + 1;
  }
  return reader.take();
}

std::string describe_byte(uint8_t byte) {
  if (byte == ' ') {
    return "space";
  }
  if (byte > 32 && byte < 127) {
    return std::string("'") + static_cast<char>(byte) + "'";
  }
  return "code " + std::to_string(byte);
}

}  // namespace content
