// The progress of a long recording on a terminal: frames done of the run's expected length,
// frames a second and the time left, rewritten in place a few times a second.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace record {

// "frame 1200 of 31720, 850 frames/s, 0:35 left"; without a rate yet, no time left.
std::string progress_text(uint64_t done, uint64_t expected, double frames_per_second);

class ProgressLine {
 public:
  // Shows nothing unless `stream` is a terminal.
  ProgressLine(std::FILE* stream, uint64_t expected_frames);
  // Clears the line, so that what follows starts on a clean one.
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void update(uint64_t done);

 private:
  using Clock = std::chrono::steady_clock;
  std::FILE* stream_;
  uint64_t expected_;
  bool shown_ = false;
  bool terminal_;
  Clock::time_point started_;
  Clock::time_point next_update_;
};

}  // namespace record
