// Files written under a temporary name beside their final one and renamed when whole, so that a
// failed write leaves nothing that looks complete and two recorders never share a name.
#pragma once

#include <filesystem>
#include <string>

namespace record {

// Creates a new, empty file in the folder of `file`, named ".NAME.XXXXXX" with a unique ending,
// with the permissions an ordinary new file gets (0666 less the umask). Returns its descriptor,
// or -1 with "cannot write FILE: reason" in `error`.
int create_temporary_beside(const std::filesystem::path& file, std::filesystem::path* temporary,
                            std::string* error);

// Renames `temporary` to `file`; on failure removes `temporary` and says why.
bool replace_with(const std::filesystem::path& temporary, const std::filesystem::path& file,
                  std::string* error);

}  // namespace record
