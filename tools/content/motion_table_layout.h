// The two motion tables: where their sources live, what the demo calls them, and the values the
// scenes' choreography fixes, kept here as runs so that each entry can be named by its run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace content {

enum class TableId { wave, bounce };

struct TableRole {
  TableId id;
  const char* file;        // under tables/
  const char* symbol;      // in content/motion_tables.h
  const char* entry_type;  // its C++ element type
  const char* count_name;  // its entry count constant there
  size_t entries;          // without the 0 end mark
  int lowest, highest;     // each entry's range
  int largest_step;        // between neighbours, the last joined to the first
  bool last_equals_first;
};

constexpr const char* tables_folder = "tables";
constexpr std::uintmax_t max_table_source_bytes = 64 * 1024;

const std::array<TableRole, 2>& table_roles();
const TableRole& table_role(TableId id);

// A stretch of a table whose values the choreography fixes, with what it is.
struct TableRun {
  size_t first, last;  // entry indices, inclusive
  std::string name;
};

struct ExpectedTable {
  std::vector<int> values;
  std::vector<TableRun> runs;  // in order, covering every entry

  const TableRun& run_of(size_t entry) const;
};

const ExpectedTable& expected_table(TableId id);

}  // namespace content
