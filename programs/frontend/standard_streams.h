// The standard streams of a front end: open at start, and checked at the end so that output the
// system refused is not reported as success.
#pragma once

#include <cstdio>

namespace frontend {

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, so that files and connections
// the program opens later never take a standard stream's number. Call first thing in main.
void ensure_standard_streams();

// A stream onto descriptor 1 for the demo's text that remembers why the first failed write
// failed, which stdio forgets once later calls have set errno again. The same stream every call.
std::FILE* checked_standard_output();

// Flushes standard output (and the checked stream) and checks that everything written arrived.
// On failure prints "`program`: cannot write to standard output: reason" on stderr and returns
// false.
bool standard_output_written(const char* program);

}  // namespace frontend
