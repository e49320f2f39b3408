// write(2) in a loop.
#include "files/full_write.h"

#include <unistd.h>

#include <cerrno>

namespace files {

bool write_fully(int descriptor, const uint8_t* bytes, size_t count) {
  while (count > 0) {
    ssize_t written = write(descriptor, bytes, count);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      // A return of 0 sets no errno, so clearing it keeps the caller from reporting an older,
      // unrelated error as the reason.
      if (written == 0)
        errno = 0;
      return false;
    }
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace files
