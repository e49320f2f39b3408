// The rules each motion table keeps: its count, each entry's range, the step between neighbours
// (the last joined to the first, since the scenes wrap round) and, for the wave, a last entry
// equal to the first.
#pragma once

#include "tools/content/motion_table_layout.h"
#include "tools/content/motion_table_source.h"
#include "tools/content/problem.h"

namespace content {

Problems check_motion_table(const TableRole& role, const TableEntries& table);

}  // namespace content
