// Formatting of content problems.
#include "tools/content/problem.h"

namespace content {

std::string problem_line(const Problem& problem) {
  return problem.where + ": " + problem.what;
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
