// Stops the host PC model on a demo bug.
#include "platform/host/machine_fault.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace host {

void machine_fault(const char* format, ...) {
  std::fflush(stdout);
  std::fputs("velmarin host: ", stderr);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::abort();
}

}  // namespace host
