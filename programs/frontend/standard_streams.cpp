// Descriptors 0-2, the checked stream (a glibc cookie stream over write(2)) and the final check
// of standard output.
#include "programs/frontend/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace frontend {
namespace {

int first_write_error = 0;

ssize_t write_standard_output(void*, const char* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t written = write(STDOUT_FILENO, bytes + done, count - done);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      if (first_write_error == 0)
        first_write_error = written < 0 ? errno : EIO;
      return done > 0 ? static_cast<ssize_t>(done) : -1;
    }
    done += static_cast<size_t>(written);
  }
  return static_cast<ssize_t>(done);
}

// Flushes `stream`; false if it failed now or earlier, with the reason if one is known.
bool flushed(std::FILE* stream, int* reason) {
  errno = 0;
  bool ok = std::fflush(stream) == 0 && !std::ferror(stream);
  if (!ok && *reason == 0)
    *reason = errno;
  return ok;
}

}  // namespace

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

std::FILE* checked_standard_output() {
  static std::FILE* stream = [] {
    cookie_io_functions_t functions{};
    functions.write = write_standard_output;
    return fopencookie(nullptr, "w", functions);
  }();
  return stream ? stream : stdout;
}

bool standard_output_written(const char* program) {
  int reason = 0;
  bool ok = flushed(checked_standard_output(), &reason);
  ok = flushed(stdout, &reason) && ok;
  if (ok)
    return true;
  if (first_write_error != 0)
    reason = first_write_error;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program,
               reason != 0 ? std::strerror(reason) : "a write failed");
  return false;
}

}  // namespace frontend
