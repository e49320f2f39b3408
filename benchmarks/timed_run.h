// One recorder run without outputs, timed frame by frame in a child process: every run starts
// from the demo's start values, as the recorder's own does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

// A stretch of frames to time: `count` frames from the one in which the run enters `state`
// (0: all of the state's frames).
struct FrameWindow {
  const char* state;
  uint64_t count;
};

struct RunTimes {
  bool ok = false;
  double run_seconds = 0;     // the whole run, from the machine's start to the demo's end
  double window_seconds = 0;  // the frames of the window together
  uint64_t window_frames = 0;
  uint64_t retraces = 0;
};

// Runs the demo in `pictures` once. A frame's time is from the start of its retrace to the start
// of the next: everything the demo does for it.
RunTimes timed_run(const std::filesystem::path& pictures, FrameWindow window);

}  // namespace bench
