// The standard streams of a front end: open at start, and checked at the end so that output the
// system refused is not reported as success.
#pragma once

namespace frontend {

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, so that files and connections
// the program opens later never take a standard stream's number. Call first thing in main.
void ensure_standard_streams();

// Flushes standard output and checks that everything written to it arrived. On failure prints
// "`program`: cannot write to standard output: reason" on stderr and returns false.
bool standard_output_written(const char* program);

}  // namespace frontend
