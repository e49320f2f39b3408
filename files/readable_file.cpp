// stat(2)'s errno says which of the reasons it is.
#include "files/readable_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace files {

// Lets stat follow symbolic links and judges what they lead to; its errno or a wrong file type
// becomes the message in why, which stays untouched on success and must not be null otherwise.
bool readable_regular_file(const std::filesystem::path& file, std::string* why) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) {
    switch (errno) {
      case ENOENT:
      case ENOTDIR:
        *why = "no such file";
        break;
      case ELOOP:
        *why = "a loop of symbolic links";
        break;
      default:
        *why = std::strerror(errno);
    }
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    *why = "not a regular file";
    return false;
  }
  return true;
}

}  // namespace files
