// The progress line: a carriage return and the new text, padded over the old one.
#include "programs/record/progress_line.h"

#include <unistd.h>

#include <algorithm>

namespace record {
namespace {

// Redraws one terminal line with the frames done, the speed and the time left, at most once per
// interval. update keeps the time and works out the rate, progress_text words it, and the
// destructor wipes the line if one was drawn. A stream that is no terminal gets nothing.
constexpr auto update_interval = std::chrono::milliseconds(250);

}  // namespace

std::string progress_text(uint64_t done, uint64_t expected, double frames_per_second) {
  char text[96];
  int length =
      std::snprintf(text, sizeof text, "frame %llu of %llu", static_cast<unsigned long long>(done),
                    static_cast<unsigned long long>(expected));
  if (frames_per_second <= 0)
    return text;
  uint64_t left_frames = expected > done ? expected - done : 0;
  // Adding 0.5 rounds to the nearest second: 9000 frames left at 100 a second give 90, shown as
  // 1:30.
  auto seconds = static_cast<uint64_t>(static_cast<double>(left_frames) / frames_per_second + 0.5);
  std::snprintf(text + length, sizeof text - length, ", %llu frames/s, %llu:%02llu left",
                static_cast<unsigned long long>(frames_per_second),
                static_cast<unsigned long long>(seconds / 60),
                static_cast<unsigned long long>(seconds % 60));
  return text;
}

ProgressLine::ProgressLine(std::FILE* stream, uint64_t expected_frames)
    : stream_(stream),
      expected_(expected_frames),
      terminal_(isatty(fileno(stream)) == 1),
      started_(Clock::now()),
      next_update_(started_) {}

ProgressLine::~ProgressLine() {
  if (shown_)
    std::fprintf(stream_, "\r\033[K");
}

void ProgressLine::update(uint64_t done) {
  if (!terminal_)
    return;
  Clock::time_point now = Clock::now();
  if (now < next_update_)
    return;
  next_update_ = now + update_interval;
  double seconds = std::chrono::duration<double>(now - started_).count();
  // The first half second is too short a sample for a rate; 0 makes progress_text stop after the
  // frame count.
  double rate = seconds > 0.5 ? static_cast<double>(done) / seconds : 0;
  std::string text = progress_text(done, std::max(expected_, done), rate);
  std::fprintf(stream_, "\r\033[K%s", text.c_str());
  std::fflush(stream_);
  shown_ = true;
}

}  // namespace record
