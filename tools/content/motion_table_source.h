// The motion table sources (content/tables/*.txt): numbers separated by whitespace or commas,
// `#` starting a comment to the end of the line.
#pragma once

#include <string>
#include <vector>

#include "tools/content/problem.h"

namespace content {

struct TableEntries {
  std::string file;
  std::vector<int> values;
  std::vector<int> lines;  // the source line of each value

  std::string where(size_t index) const;
};

// Reads `source`; a word that is not a number 0-65535 is a problem naming `file` and its line.
TableEntries parse_table_source(const std::string& source, const std::string& file,
                                Problems* problems);

}  // namespace content
