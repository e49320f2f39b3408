// Writing a set of build outputs all or nothing, as far as the file system allows: every new file
// is written under a temporary name beside its target first, and only then are they renamed into
// place; a failed rename puts back what the earlier ones replaced. An unchanged file keeps its
// time stamp, so nothing downstream rebuilds for it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace content {

struct OutputFile {
  std::filesystem::path path;
  std::string bytes;
};

struct WriteResult {
  bool ok = false;
  std::string error;  // what went wrong, one line per failure, when not ok
  // The outputs that now hold their new bytes: every changed one when ok; after a failure, the
  // ones whose old bytes could not be put back (empty when the update was undone).
  std::vector<std::filesystem::path> changed;
};

// Moves `from` over `to`; the file system's own rename unless a test stands in a failing one.
using RenameFile = std::function<std::error_code(const std::filesystem::path& from,
                                                 const std::filesystem::path& to)>;
std::error_code rename_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Writes every output whose bytes differ from the file on disk.
WriteResult write_outputs(const std::vector<OutputFile>& outputs,
                          const RenameFile& rename = rename_file);

}  // namespace content
