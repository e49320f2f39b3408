// Where this recording's run goes, before it runs: the front ends' trial run (frontend/run_map.h)
// with the recording's keys and frame limit. The video's clip, rate and segments are laid out on
// this map, in the shape the front end's moments are read against.
#pragma once

#include <optional>

#include "programs/frontend/run_moments.h"
#include "programs/record/record_options.h"

namespace record {

// The states entered and the retraces reached (at most max_frames) by a run with `options`, or
// nothing if the trial run failed (a picture file missing: the real run will say so).
std::optional<frontend::PlainRun> map_run(const RecordOptions& options);

}  // namespace record
