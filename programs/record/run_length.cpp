// The trial run happens in a forked child: the demo's records hold their start values there, as
// they do in this process before its own run, and nothing the child does reaches our outputs.
#include "programs/record/run_length.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/host/virtual_pc.h"
#include "programs/frontend/demo_run.h"
#include "programs/record/recording.h"

namespace record {
namespace {

[[noreturn]] void trial_run(const RecordOptions& options, int report) {
  RecordOptions quiet = options;
  quiet.dump_directory.reset();
  quiet.frames = FrameSelection();
  quiet.trace_file.reset();
  quiet.video_file.reset();
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  if (!nowhere || dup2(fileno(nowhere), 2) < 0)  // the frame limit's message is the real run's
    _exit(1);
  host::VirtualClock clock;
  host::VirtualPc pc(clock, options.directory, nowhere, nowhere);
  Recording recording(quiet, pc);
  recording.attach();
  frontend::run_demo(pc, "");
  uint64_t retraces = std::min(pc.retraces(), options.max_frames);
  bool sent = write(report, &retraces, sizeof retraces) == sizeof retraces;
  _exit(sent ? 0 : 1);
}

}  // namespace

uint64_t expected_run_length(const RecordOptions& options) {
  int ends[2];
  if (pipe(ends) != 0)
    return 0;
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    trial_run(options, ends[1]);
  }
  close(ends[1]);
  uint64_t retraces = 0;
  if (child < 0 || read(ends[0], &retraces, sizeof retraces) != sizeof retraces)
    retraces = 0;
  close(ends[0]);
  if (child > 0)
    waitpid(child, nullptr, 0);
  return retraces;
}

}  // namespace record
