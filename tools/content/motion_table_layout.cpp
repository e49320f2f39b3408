// The motion table roles. The wave moves the logo's rows sideways by 1-110 pixels, never more
// than the logo's blank side columns from one row to the next; the bounce moves a jumping letter
// by at most the 3 blank rows above and below its glyph.
#include "tools/content/motion_table_layout.h"

#include "content/motion_tables.h"
#include "tools/content/content_layout.h"

namespace content {
namespace {

// A letter 18 rows tall, drawn one row below its bounce entry, stays on the screen.
constexpr int lowest_bounce_row = screen_height - 1 - 18;

}  // namespace

const std::array<TableRole, 2>& table_roles() {
  static const std::array<TableRole, 2> roles = {{
      {TableId::wave, "wave.txt", "wave_table", "uint16_t", "wave_entries", wave_entries, 1, 110,
       wave_largest_step, true},
      {TableId::bounce, "bounce.txt", "bounce_table", "uint8_t", "bounce_entries", bounce_entries,
       1, lowest_bounce_row, 3, false},
  }};
  return roles;
}

const TableRole& table_role(TableId id) {
  return table_roles()[static_cast<size_t>(id)];
}

}  // namespace content
