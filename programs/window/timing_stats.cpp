// Counting and the report's wording.
#include "programs/window/timing_stats.h"

#include <algorithm>
#include <cstdio>

#include "platform/host/vga_timing.h"

namespace window {

// A late present still counts as presented and still ends the gap, so late_ never exceeds
// presented_.
void TimingStats::presented(uint64_t demo_ns, bool late) {
  up_to_date(demo_ns);
  ++presented_;
  if (late)
    ++late_;
}

void TimingStats::unchanged(uint64_t demo_ns) {
  up_to_date(demo_ns);
  ++unchanged_;
}

void TimingStats::seek_landed(uint64_t ns) {
  ++seeks_;
  longest_seek_ns_ = std::max(longest_seek_ns_, ns);
}

void TimingStats::up_to_date(uint64_t demo_ns) {
  // The first picture, or the first after seeked(), has no gap to measure. That test also guards
  // the unsigned subtraction: after a jump back the demo's time can be below last_shown_ns_, and
  // the difference would wrap to a huge gap. With pictures at 20, 34 and 62 ms the gaps are 14 and
  // 28, and 28 stays.
  if (any_shown_ && demo_ns - last_shown_ns_ > longest_gap_ns_)
    longest_gap_ns_ = demo_ns - last_shown_ns_;
  last_shown_ns_ = demo_ns;
  any_shown_ = true;
}

std::string TimingStats::report(const std::string& program, const std::string& how) const {
  // Converts the count of retraces to seconds of VGA time, not host time: 700 retraces print as
  // 10.0 s.
  double seconds = static_cast<double>(retraces_ * host::dots_per_frame) / host::dots_per_second;
  char text[1024];
  std::snprintf(
      text, sizeof text,
      "%s: timing of the run (%s)\n"
      "  retraces    %8llu  %.1f s of the VGA's 70.086 Hz\n"
      "  presented   %8llu\n"
      "  unchanged   %8llu  already on the display, nothing to present\n"
      "  dropped     %8llu  never shown: a newer retrace came first (or the end)\n"
      "  late        %8llu  presented, but after the moment it was due\n"
      "  longest gap between presents: %.1f ms (a retrace found unchanged counts as one)\n",
      program.c_str(), how.c_str(), static_cast<unsigned long long>(retraces_), seconds,
      static_cast<unsigned long long>(presented_), static_cast<unsigned long long>(unchanged_),
      static_cast<unsigned long long>(dropped_), static_cast<unsigned long long>(late_),
      longest_gap_ns_ / 1e6);
  // Copied out before the seeks line is formatted into the same buffer.
  std::string report = text;
  if (seeks_ == 0)
    return report;
  std::snprintf(text, sizeof text,
                "  seeks       %8llu  the longest %.1f ms from its key to its picture\n",
                static_cast<unsigned long long>(seeks_), longest_seek_ns_ / 1e6);
  return report + text;
}

}  // namespace window
