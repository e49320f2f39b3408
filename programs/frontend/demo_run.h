// Running the demo on a virtual PC, shared by the window and the recorder: every way the run can
// end becomes an exit code.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/host/virtual_pc.h"

namespace frontend {

// Exit codes of the front ends beside the demo's own (1 is the demo's failed picture load).
constexpr int exit_bad_usage = 2;  // wrong options, an output that cannot be written, no display
constexpr int exit_frame_limit = 3;
constexpr int exit_video_failed = 4;   // the video file could not be written whole
constexpr int exit_output_failed = 5;  // standard output refused the farewell text
constexpr int exit_display_lost = 6;   // the window's display went away during the run

// Thrown from a machine hook to stop the run: the message goes to stderr, the code is the exit
// code.
class RunStopped : public std::runtime_error {
 public:
  RunStopped(int exit_code, const std::string& message)
      : std::runtime_error(message), exit_code_(exit_code) {}
  int exit_code() const { return exit_code_; }

 private:
  int exit_code_;
};

// Runs demo_main on `pc` until it ends. Returns the demo's return code, or the code of the
// RunStopped that ended it after printing "`program`: message" on stderr.
int run_demo(host::VirtualPc& pc, const char* program);
// The same for a run that `run` starts or goes on with (a run put back at a checkpoint).
int run_demo(const std::function<int()>& run, const char* program);

}  // namespace frontend
