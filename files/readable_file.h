// Whether a file to be read is there and a regular file, and if not, why, in the words a user
// acts on: a missing file, a loop of symbolic links and a folder are different mistakes.
#pragma once

#include <filesystem>
#include <string>

namespace files {

// True for a regular file (through any symbolic links); else false with "no such file",
// "a loop of symbolic links", "not a regular file", "permission denied", ... in `why`.
bool readable_regular_file(const std::filesystem::path& file, std::string* why);

}  // namespace files
