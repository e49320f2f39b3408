// The texts and motion tables as C++ source: the byte arrays of content/texts.h (with the
// terminating 0 where the reader stops at one) and the tables of content/motion_tables.h (with
// their 0 end marks). Constant aggregates only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace content {

// `texts` as text_roles, each checked.
std::string text_data_source(const std::array<const std::vector<uint8_t>*, 4>& texts);

// `tables` as table_roles, each checked.
std::string motion_table_data_source(const std::array<const std::vector<int>*, 2>& tables);

}  // namespace content
