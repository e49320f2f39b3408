// Helpers for writing the generated data sources: brace lists of plain numbers, laid out in
// rows, with the header every generated file carries.
#pragma once

#include <string>
#include <vector>

namespace content {

// The numbers, `per_row` a line, each line indented four spaces and each number followed by a
// comma.
void append_number_rows(const std::vector<int>& numbers, size_t per_row, std::string* out);

// The opening comment and includes of a generated file: what it holds, where from, and that it
// is not edited by hand.
std::string generated_header(const std::string& what, const std::string& from,
                             const std::vector<std::string>& includes);

}  // namespace content
