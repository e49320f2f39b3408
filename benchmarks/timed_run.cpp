// The child runs the recorder's own Recording (no outputs, so only the automatic Escape) with
// a clock read at every retrace, and sends its figures back on a pipe.
#include "benchmarks/timed_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/host/virtual_pc.h"
#include "programs/frontend/demo_run.h"
#include "programs/record/recording.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double seconds_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

[[noreturn]] void child_run(const std::filesystem::path& pictures, FrameWindow window, int report) {
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  record::RecordOptions options;
  options.directory = pictures;
  host::VirtualClock clock;
  host::VirtualPc pc(clock, pictures, nowhere, nowhere);
  record::Recording recording(options, pc);
  recording.attach();

  RunTimes times;
  bool window_entered = false;
  bool window_over = false;  // a window of all the state's frames ends with the next state
  uint64_t window_first = 0;
  Clock::time_point frame_began = Clock::now();
  bool in_window = false;
  auto retrace = pc.hooks.retrace_started;
  pc.hooks.retrace_started = [&](uint64_t frame) {
    Clock::time_point now = Clock::now();
    if (in_window)
      times.window_seconds += seconds_between(frame_began, now);
    in_window = window_entered && !window_over && frame >= window_first &&
                (window.count == 0 || frame < window_first + window.count);
    if (in_window)
      ++times.window_frames;
    frame_began = now;
    retrace(frame);
  };
  auto state = pc.hooks.state_entered;
  pc.hooks.state_entered = [&](uint64_t frame, const char* name) {
    if (std::strcmp(name, window.state) == 0) {
      // The state's first frame is drawn in the retrace already under way.
      window_entered = true;
      window_first = frame;
      if (!in_window)
        ++times.window_frames;
      in_window = true;
    } else if (window_entered && window.count == 0) {
      window_over = true;
    }
    state(frame, name);
  };
  Clock::time_point start = frame_began;
  int exit_code = frontend::run_demo(pc, "velmarin-benchmark");
  times.run_seconds = seconds_between(start, Clock::now());
  times.retraces = pc.retraces();
  times.ok = exit_code == 0 && times.window_frames > 0;
  bool sent = write(report, &times, sizeof times) == sizeof times;
  _exit(sent ? 0 : 1);
}

}  // namespace

RunTimes timed_run(const std::filesystem::path& pictures, FrameWindow window) {
  RunTimes times;
  int ends[2];
  if (pipe(ends) != 0)
    return times;
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    child_run(pictures, window, ends[1]);
  }
  close(ends[1]);
  if (child < 0 || read(ends[0], &times, sizeof times) != sizeof times)
    times = RunTimes();
  close(ends[0]);
  if (child > 0)
    waitpid(child, nullptr, 0);
  return times;
}

}  // namespace bench
