// Formatting of content problems.
#include "tools/content/problem.h"

#include <cstdio>

namespace content {

std::string problem_line(const Problem& problem) {
  // Messages quote what a file holds; a control character quoted as it is would break the line
  // or drive the terminal, so it is shown as \xNN.
  const std::string raw = problem.where + ": " + problem.what;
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
