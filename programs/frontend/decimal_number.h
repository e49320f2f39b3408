// Strict reading of the unsigned decimal numbers the recorder's options carry.
#pragma once

#include <cstdint>
#include <string_view>

namespace frontend {

// Reads all of `text` as a decimal number (digits only, no sign or spaces, no overflow).
bool parse_decimal(std::string_view text, uint64_t* value);

}  // namespace frontend
