// How the host PC model stops on a demo bug: a message on stderr, then std::abort().
#pragma once

namespace host {

// Prints "velmarin host: " and the printf-style message, then aborts. Used where real hardware
// would silently corrupt memory or hang, so that the bug shows where it happens.
[[noreturn]] void machine_fault(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace host
