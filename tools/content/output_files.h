// Writing a set of build outputs so that a failure leaves the old ones intact and an unchanged
// file keeps its time stamp (nothing downstream rebuilds for it).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct OutputFile {
  std::filesystem::path path;
  std::string bytes;
};

// Writes every output whose bytes differ from the file on disk: all of them to temporary names
// first, then renamed into place. On failure no output is touched and `error` says why.
// `changed` (optional) receives the outputs that were rewritten.
bool write_outputs(const std::vector<OutputFile>& outputs,
                   std::vector<std::filesystem::path>* changed, std::string* error);

}  // namespace content
