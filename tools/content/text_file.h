// Whole-file reads for the small text and data files of content/, refusing anything that is
// missing, not a regular file, unreadable or larger than the caller allows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace content {

// On failure `error` says what is wrong, without the file name.
bool read_small_file(const std::filesystem::path& file, std::uintmax_t max_bytes, std::string* text,
                     std::string* error);

}  // namespace content
