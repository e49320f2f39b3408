// Files written under a temporary name beside their final one and renamed when whole, so that a
// failed write leaves nothing that looks complete and two recorders never share a name.
#pragma once

#include <filesystem>
#include <string>

namespace record {

// The name pattern of a temporary for `file`: ".NAME.XXXXXX" in the same folder, or with `tag`
// ".NAME.TAG.XXXXXX". NAME is cut (at a whole UTF-8 character) where the pattern would be longer
// than a file name may be, so any name that fits gets a temporary.
std::filesystem::path temporary_pattern(const std::filesystem::path& file, const std::string& tag);

// Creates a new, empty file from temporary_pattern(file, tag) with a unique ending and the
// permissions an ordinary new file gets (0666 less the umask). Returns its descriptor, or -1 with
// "cannot write FILE: reason" in `error`.
int create_temporary_beside(const std::filesystem::path& file, std::filesystem::path* temporary,
                            std::string* error, const std::string& tag = "");

// Renames `temporary` to `file`; on failure removes `temporary` and says why.
bool replace_with(const std::filesystem::path& temporary, const std::filesystem::path& file,
                  std::string* error);

}  // namespace record
