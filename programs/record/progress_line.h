// The progress of a long recording on a terminal, one line rewritten in place a few times a
// second: how far it is, the frames, the time so far and the time left, and once every frame is
// encoded, what is left to do (joining the segments, counting the frames) so that the line never
// stands still without saying why.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace record {

// "42% frame 1200 of 2857, 0:12 so far, 0:16 left"; without a rate yet, no time left. Past the
// last frame, `stage` ("joining 4 segments") stands in for the time left.
std::string progress_text(uint64_t done, uint64_t expected, double seconds_so_far,
                          const std::string& stage = "");

class ProgressLine {
 public:
  // Shows nothing unless `stream` is a terminal.
  ProgressLine(std::FILE* stream, uint64_t expected_frames);
  // Clears the line, so that what follows starts on a clean one.
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // `done` frames of the expected are encoded; at most a few times a second.
  void update(uint64_t done);
  // The frames are all sent; what is being done now, shown at once.
  void stage(const std::string& what);

 private:
  using Clock = std::chrono::steady_clock;
  void show(uint64_t done, const std::string& stage);

  std::FILE* stream_;
  uint64_t expected_;
  uint64_t done_ = 0;
  bool shown_ = false;
  bool terminal_;
  Clock::time_point started_;
  Clock::time_point next_update_;
};

}  // namespace record
