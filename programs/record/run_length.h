// How many retraces a recording will run, for its progress line: the demo is deterministic, so a
// run without outputs in a child process gives the exact figure in a fraction of the real time.
#pragma once

#include <cstdint>

#include "programs/record/record_options.h"

namespace record {

// The retraces a run with `options` will reach (at most max_frames), or 0 if the trial run failed.
uint64_t expected_run_length(const RecordOptions& options);

}  // namespace record
