// Formatting of content problems.
#include "tools/content/problem.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace content {

namespace {

bool word_character(const std::string& text, size_t at) {
  return at < text.size() && std::isalnum(static_cast<unsigned char>(text[at]));
}

// A quote opens after no letter or digit and closes before none, so that the apostrophe of
// "screen's" is neither.
size_t opening_quote(const std::string& text, size_t from) {
  for (size_t at = text.find('\'', from); at != std::string::npos; at = text.find('\'', at + 1)) {
    if (at == 0 || !word_character(text, at - 1))
      return at;
  }
  return std::string::npos;
}

size_t closing_quote(const std::string& text, size_t from) {
  for (size_t at = text.find('\'', from); at != std::string::npos; at = text.find('\'', at + 1)) {
    if (!word_character(text, at + 1))
      return at;
  }
  return std::string::npos;
}

// Each quoted span of `text` longer than max_quoted_characters cut to that length, "..." and its
// whole length. A quote with no closing one runs to the end of the text.
std::string cut_quotes(const std::string& text) {
  std::string cut;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = opening_quote(text, at);
    if (open == std::string::npos) {
      cut.append(text, at);
      break;
    }
    const size_t close = closing_quote(text, open + 1);
    const size_t end = close == std::string::npos ? text.size() : close;
    cut.append(text, at, open - at);
    cut += quoted_input(text.substr(open + 1, end - open - 1), "'",
                        close == std::string::npos ? "" : "'");
    at = close == std::string::npos ? text.size() : close + 1;
  }
  return cut;
}

}  // namespace

std::string quoted_input(const std::string& input, const std::string& open,
                         const std::string& close) {
  if (input.size() <= max_quoted_characters)
    return open + input + close;
  return open + input.substr(0, max_quoted_characters) + "..." + close + " (" +
         std::to_string(input.size()) + " characters)";
}

Problems without_repeats(const Problems& problems) {
  Problems kept;
  for (const Problem& problem : problems) {
    bool seen = false;
    for (const Problem& earlier : kept)
      seen = seen || (earlier.where == problem.where && earlier.what == problem.what);
    if (!seen)
      kept.push_back(problem);
  }
  return kept;
}

std::string problem_line(const Problem& problem) {
  // Messages quote what a file holds; a control character quoted as it is would break the line
  // or drive the terminal, so it is shown as \xNN.
  const std::string raw = problem.where + ": " + cut_quotes(problem.what);
  std::string line;
  line.reserve(raw.size());
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      line += escaped;
    } else {
      line += c;
    }
  }
  return line;
}

Problem problem_from_message(const std::filesystem::path& file, const std::string& message) {
  const std::string prefix = file.string() + ": ";
  if (message.rfind(prefix, 0) == 0) {
    return {file.string(), message.substr(prefix.size())};
  }
  return {file.string(), message};
}

std::string describe_indices(const std::vector<int>& indices) {
  std::string text;
  for (size_t i = 0; i < indices.size();) {
    size_t last = i;
    while (last + 1 < indices.size() && indices[last + 1] == indices[last] + 1) {
      ++last;
    }
    if (!text.empty())
      text += ", ";
    text += std::to_string(indices[i]);
    if (last > i) {
      text += '-';
      text += std::to_string(indices[last]);
    }
    i = last + 1;
  }
  return text;
}

}  // namespace content
