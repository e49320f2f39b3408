// The two motion tables: where their sources live, what the demo calls them, and the rules the
// scenes rely on. Their entry counts are the demo's own (content/motion_tables.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace content {

enum class TableId { wave, bounce };

struct TableRole {
  TableId id;
  const char* file;        // under tables/
  const char* symbol;      // in content/motion_tables.h
  const char* entry_type;  // its C++ element type
  const char* count_name;  // its entry count constant there
  std::size_t entries;     // without the 0 end mark
  int lowest, highest;     // each entry's range
  int largest_step;        // between neighbours, the last joined to the first
  bool last_equals_first;
};

constexpr const char* tables_folder = "tables";
constexpr std::uintmax_t max_table_source_bytes = 64 * 1024;

const std::array<TableRole, 2>& table_roles();
const TableRole& table_role(TableId id);

}  // namespace content
