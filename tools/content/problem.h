// A content problem as the checker reports it: one line, "where: what is wrong".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct Problem {
  std::string where;  // a file, or file:line
  std::string what;
};

using Problems = std::vector<Problem>;

// "where: what" on one line; control characters quoted from a file show as \xNN.
std::string problem_line(const Problem& problem);

// A problem from a tool's "file: what" message, the file prefix taken off if it is there.
Problem problem_from_message(const std::filesystem::path& file, const std::string& message);

// Colour indices as a short list of runs, "1-5, 9, 12-14"; `indices` ascending.
std::string describe_indices(const std::vector<int>& indices);

}  // namespace content
