// The farewell text as DOS prints it after the demo: the LF-ended source lines turned into CR LF
// lines and closed by the '$' that DOS function 09h stops at, and the rules its bytes keep.
#pragma once

#include <string>

#include "tools/content/problem.h"

namespace content {

constexpr int farewell_lines = 18;
constexpr int farewell_empty_lines = 4;
constexpr size_t farewell_longest_line = 78;
constexpr size_t farewell_bytes_before_end = 854;  // 855 with the closing '$'

// The built bytes: every LF becomes CR LF, then '$' is appended.
std::string farewell_bytes(const std::string& source);

// Checks the source (LF line ends only) and the bytes built from it; problems name `where`.
Problems check_farewell(const std::string& source, const std::string& where);

}  // namespace content
