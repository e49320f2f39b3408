// The progress line: a carriage return and the new text, the rest of the old line cleared. The
// time left is the time so far scaled by the frames left: the encoders' pace is steady over a run.
#include "programs/record/progress_line.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace record {
namespace {

constexpr auto update_interval = std::chrono::milliseconds(250);
// Before a second has gone by the pace says little about the rest.
constexpr double seconds_before_an_estimate = 1.0;

std::string minutes_and_seconds(double seconds) {
  auto whole = static_cast<unsigned long long>(std::max(0.0, std::round(seconds)));
  char text[32];
  std::snprintf(text, sizeof text, "%llu:%02llu", whole / 60, whole % 60);
  return text;
}

}  // namespace

std::string progress_text(uint64_t done, uint64_t expected, double seconds_so_far,
                          const std::string& stage) {
  expected = std::max(expected, done);
  const unsigned percent = expected == 0 ? 100 : static_cast<unsigned>(done * 100 / expected);
  char counts[64];
  std::snprintf(counts, sizeof counts, "%u%% frame %llu of %llu", percent,
                static_cast<unsigned long long>(done), static_cast<unsigned long long>(expected));
  std::string text = std::string(counts) + ", " + minutes_and_seconds(seconds_so_far) + " so far";
  if (!stage.empty())
    return text + ", " + stage;
  if (done == 0 || seconds_so_far < seconds_before_an_estimate)
    return text;
  const double left = seconds_so_far * static_cast<double>(expected - done) / done;
  return text + ", " + minutes_and_seconds(left) + " left";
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
  done_ = done;
  Clock::time_point now = Clock::now();
  if (now < next_update_)
    return;
  next_update_ = now + update_interval;
  show(done, "");
}

void ProgressLine::stage(const std::string& what) {
  show(std::max(done_, expected_), what);
}

void ProgressLine::show(uint64_t done, const std::string& stage) {
  if (!terminal_)
    return;
  double seconds = std::chrono::duration<double>(Clock::now() - started_).count();
  std::string text = progress_text(done, expected_, seconds, stage);
  std::fprintf(stream_, "\r\033[K%s", text.c_str());
  std::fflush(stream_);
  shown_ = true;
}

}  // namespace record
