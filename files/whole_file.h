// Files written whole or not at all: under a temporary name beside the final one (the same
// folder, so the same file system), every byte written, synced to the disk, then renamed over the
// name. A failed write leaves nothing that looks complete and keeps what stood under the name; two
// writers never share a temporary. Every program and tool of the host writes its files this way.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace files {

// The permissions an ordinary new file gets here: 0666 less the umask (read once, the first time).
mode_t new_file_mode();

// The name pattern of a temporary for `file`: ".NAME.XXXXXX" in the same folder, or with `tag`
// ".NAME.TAG.XXXXXX". NAME is cut (at a whole UTF-8 character) where the pattern would be longer
// than a file name may be, so any name that fits gets a temporary.
std::filesystem::path temporary_pattern(const std::filesystem::path& file, const std::string& tag);

// Creates a new, empty file from temporary_pattern(file, tag) with a unique ending and
// new_file_mode(). Returns its descriptor, or -1 with "cannot write FILE: reason" in `error`.
int create_temporary_beside(const std::filesystem::path& file, std::filesystem::path* temporary,
                            std::string* error, const std::string& tag = "");

// Syncs what was written to `descriptor` to the disk and closes it (a full disk can first show
// here). False, with "cannot write FILE: reason", if either fails; the descriptor is closed anyway.
bool sync_and_close(int descriptor, const std::filesystem::path& file, std::string* error);

// Renames `temporary` to `file`; on failure removes `temporary` and says why.
bool replace_with(const std::filesystem::path& temporary, const std::filesystem::path& file,
                  std::string* error);

// Removes a temporary that will not be needed, ignoring a failure.
void discard(const std::filesystem::path& temporary);

// All of the above for bytes in memory: `file` holds `bytes` afterwards, or what it held before.
bool write_whole(const std::filesystem::path& file, std::string_view bytes, std::string* error);

}  // namespace files
