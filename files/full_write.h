// Writing a whole buffer to a descriptor, however the system splits it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace files {

// Writes all `count` bytes, going on after partial writes and interruptions. False on a failed
// write, with errno saying why (0 if the descriptor took nothing without an error).
bool write_fully(int descriptor, const uint8_t* bytes, size_t count);

}  // namespace files
