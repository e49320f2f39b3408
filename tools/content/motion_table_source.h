// The motion table sources (content/tables/*.txt): words separated by whitespace or commas, `#`
// starting a comment to the end of the line. A word is an entry (a number), `V*N` (V, N times),
// or `as A-B` / `as A-B*N` / `reversed A-B` (entries A-B listed before it, again, N times, or in
// reverse order), so that a repeated stretch of a choreography is written once.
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

// Largest entry a word may stand for: the widest table stores 16 bits.
constexpr int largest_table_entry = 65535;
// Repeats may not grow a table past this many entries; far more than any table holds.
constexpr size_t most_table_entries = 65536;

// Reads `source`; a word that is not an entry, a repeat or a copy is a problem naming `file` and
// its line.
TableEntries parse_table_source(const std::string& source, const std::string& file,
                                Problems* problems);

}  // namespace content
