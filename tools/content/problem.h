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

// "where: what" on one line; control characters quoted from a file show as \xNN, and a quoted
// input ('...') longer than max_quoted_characters is cut there, with its length said.
std::string problem_line(const Problem& problem);
constexpr size_t max_quoted_characters = 60;

// `input` between `open` and `close` as a message quotes it: cut to max_quoted_characters, with
// "..." and its whole length after the closing mark when it was longer.
std::string quoted_input(const std::string& input, const std::string& open,
                         const std::string& close);

// `problems` with each one kept once, in the order found: one cause read by several rules (the
// base palette every scene's palette includes) is one problem.
Problems without_repeats(const Problems& problems);

// A problem from a tool's "file: what" message, the file prefix taken off if it is there.
Problem problem_from_message(const std::filesystem::path& file, const std::string& message);

// Colour indices as a short list of runs, "1-5, 9, 12-14"; `indices` ascending.
std::string describe_indices(const std::vector<int>& indices);

}  // namespace content
