// mkstemp beside the final name; its owner-only permissions become an ordinary new file's.
#include "files/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "files/full_write.h"

namespace files {
namespace {

// The longest file name the folder takes (NAME_MAX where the system does not say).
size_t longest_name(const std::filesystem::path& folder) {
  long longest = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
}

std::string cannot_write(const std::filesystem::path& file, int reason) {
  return "cannot write " + file.string() + ": " + std::strerror(reason);
}

}  // namespace

mode_t new_file_mode() {
  // umask can only be read by setting it; once, before any thread of ours writes a file.
  static const mode_t mode = [] {
    mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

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
  mode_t mode = new_file_mode();
  int descriptor = mkstemp(name.data());
  if (descriptor < 0) {
    *error = cannot_write(file, errno);
    return -1;
  }
  if (fchmod(descriptor, mode) != 0) {
    *error = cannot_write(file, errno);
    close(descriptor);
    discard(name);
    return -1;
  }
  *temporary = name;
  return descriptor;
}

bool sync_and_close(int descriptor, const std::filesystem::path& file, std::string* error) {
  int reason = 0;
  // EINVAL: a file that cannot be synced (a pipe, some special file systems) has nothing to wait
  // for.
  if (fsync(descriptor) != 0 && errno != EINVAL)
    reason = errno;
  if (close(descriptor) != 0 && reason == 0 && errno != EINTR)
    reason = errno;
  if (reason == 0)
    return true;
  *error = cannot_write(file, reason);
  return false;
}

bool replace_with(const std::filesystem::path& temporary, const std::filesystem::path& file,
                  std::string* error) {
  std::error_code failure;
  std::filesystem::rename(temporary, file, failure);
  if (!failure)
    return true;
  discard(temporary);
  *error = "cannot write " + file.string() + ": " + failure.message();
  return false;
}

void discard(const std::filesystem::path& temporary) {
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
}

bool write_whole(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
  std::filesystem::path temporary;
  int descriptor = create_temporary_beside(file, &temporary, error);
  if (descriptor < 0)
    return false;
  if (!write_fully(descriptor, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
    *error = cannot_write(file, errno != 0 ? errno : EIO);
    close(descriptor);
    discard(temporary);
    return false;
  }
  if (!sync_and_close(descriptor, file, error)) {
    discard(temporary);
    return false;
  }
  return replace_with(temporary, file, error);
}

}  // namespace files
