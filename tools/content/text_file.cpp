// Whole-file reads with size limits.
#include "tools/content/text_file.h"

#include "files/readable_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace content {

// Reads a whole file into memory in steps that each stop with their own message: the file check,
// the size limit, opening, reading. `text` is assigned only after the last step, so a failed call
// leaves the caller's string as it was.
bool read_small_file(const std::filesystem::path& file, std::uintmax_t max_bytes, std::string* text,
                     std::string* error) {
  if (!files::readable_regular_file(file, error))
    return false;
  std::error_code code;
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (code) {
    *error = "cannot read: " + code.message();
    return false;
  }
  // Tested before any content is read, so an oversized file is not loaded; exactly `max_bytes`
  // still passes.
  if (size > max_bytes) {
    *error = "too large (" + std::to_string(size) + " bytes, at most " + std::to_string(max_bytes) +
             " expected)";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "cannot open";
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    *error = "cannot read";
    return false;
  }
  *text = std::move(bytes);
  return true;
}

}  // namespace content
