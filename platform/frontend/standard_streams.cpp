// Descriptors 0-2 and the final check of standard output.
#include "platform/frontend/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace frontend {

void ensure_standard_streams() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF)
      continue;
    // open returns the lowest free descriptor, which is this one.
    int opened = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != descriptor)
      close(opened);
  }
}

bool standard_output_written(const char* program) {
  errno = 0;
  bool flushed = std::fflush(stdout) == 0;
  int reason = errno;
  if (flushed && !std::ferror(stdout))
    return true;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program,
               reason != 0 ? std::strerror(reason) : "a write failed");
  return false;
}

}  // namespace frontend
