// The trial run happens in a forked child: the demo's records hold their start values there, as
// they do in this process before its own run, and nothing the child does reaches our outputs. It
// sends its map back as text: "FRAME STATE" a line, then "end RETRACES".
#include "programs/record/run_map.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sstream>

#include "files/full_write.h"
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
  std::string map;
  auto keys_and_trace = pc.hooks.state_entered;
  pc.hooks.state_entered = [&](uint64_t frame, const char* state) {
    map += std::to_string(frame) + " " + state + "\n";
    keys_and_trace(frame, state);
  };
  int code = frontend::run_demo(pc, "");
  if (code != 0 && code != frontend::exit_frame_limit)
    _exit(1);
  map += "end " + std::to_string(std::min(pc.retraces(), options.max_frames)) + "\n";
  bool sent = files::write_fully(report, reinterpret_cast<const uint8_t*>(map.data()), map.size());
  _exit(sent ? 0 : 1);
}

}  // namespace

std::optional<frontend::PlainRun> map_run(const RecordOptions& options) {
  int ends[2];
  if (pipe(ends) != 0)
    return std::nullopt;
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    trial_run(options, ends[1]);
  }
  close(ends[1]);
  std::string text;
  char piece[4096];
  for (ssize_t got; (got = read(ends[0], piece, sizeof piece)) != 0;) {
    if (got > 0)
      text.append(piece, static_cast<size_t>(got));
    else if (errno != EINTR)
      break;
  }
  close(ends[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  frontend::PlainRun run;
  std::istringstream lines(text);
  std::string first, second;
  while (lines >> first >> second) {
    if (first == "end") {
      run.last_retrace = std::stoull(second);
      return run.states.empty() ? std::nullopt : std::optional(run);
    }
    run.states.push_back({std::stoull(first), second});
  }
  return std::nullopt;
}

}  // namespace record
