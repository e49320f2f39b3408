// mkstemp beside the final name; the umask is read back so that finished files get the ordinary
// permissions instead of mkstemp's 0600.
#include "programs/record/temporary_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace record {
namespace {

// The longest file name the folder takes (NAME_MAX where the system does not say).
size_t longest_name(const std::filesystem::path& folder) {
  long longest = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
}

}  // namespace

std::filesystem::path temporary_pattern(const std::filesystem::path& file, const std::string& tag) {
  std::string ending = (tag.empty() ? "" : "." + tag) + ".XXXXXX";
  std::string name = file.filename().string();
  size_t room = longest_name(file.parent_path());
  room = room > ending.size() + 1 ? room - ending.size() - 1 : 0;
  if (name.size() > room) {
    name.resize(room);
    // Not in the middle of a character: drop UTF-8 continuation bytes and their lead byte.
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80)
      name.pop_back();
    if (!name.empty() && (static_cast<unsigned char>(name.back()) & 0x80) != 0)
      name.pop_back();
  }
  return file.parent_path() / ("." + name + ending);
}

int create_temporary_beside(const std::filesystem::path& file, std::filesystem::path* temporary,
                            std::string* error, const std::string& tag) {
  std::string name = temporary_pattern(file, tag).string();
  int descriptor = mkstemp(name.data());
  if (descriptor < 0) {
    *error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return -1;
  }
  mode_t mask = umask(0);
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
  *temporary = name;
  return descriptor;
}

bool replace_with(const std::filesystem::path& temporary, const std::filesystem::path& file,
                  std::string* error) {
  std::error_code failure;
  std::filesystem::rename(temporary, file, failure);
  if (!failure)
    return true;
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  *error = "cannot write " + file.string() + ": " + failure.message();
  return false;
}

}  // namespace record
