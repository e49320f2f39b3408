// The recording's plan handed to the shared trial run.
#include "programs/record/run_map.h"

#include "programs/frontend/run_map.h"

namespace record {

std::optional<frontend::PlainRun> map_run(const RecordOptions& options) {
  return frontend::map_run(options.directory, options);
}

}  // namespace record
