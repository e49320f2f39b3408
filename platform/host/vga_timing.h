// The VGA's mode 13h timing: a 25.175 MHz dot clock, 800 dots a line, 449 lines a frame, so
// 70.086 retraces a second. The host measures time in dots so that frame edges are exact.
#pragma once

#include <cstdint>

namespace host {

constexpr uint64_t dots_per_second = 25175000;
constexpr uint64_t dots_per_frame = 800 * 449;
constexpr uint64_t retrace_dots = 2 * 800;  // bit 3 of port 3DAh is set for two lines
// How many frames the demo may fall behind a real clock and still see every retrace.
constexpr uint64_t max_retrace_lag_frames = 4;

// The retraces a demo gives up when it reaches `edge` only at `now`: none while it is at most
// max_retrace_lag_frames behind (it sees the ones it missed one after another and catches up),
// else every whole frame it is late (the host stalled), as real hardware would have dropped them.
constexpr uint64_t retraces_given_up(uint64_t edge, uint64_t now) {
  if (now <= edge + max_retrace_lag_frames * dots_per_frame)
    return 0;
  return (now - edge) / dots_per_frame;
}

// Retrace n (n >= 1) spans [n * dots_per_frame, n * dots_per_frame + retrace_dots).
constexpr bool in_retrace(uint64_t dot) {
  return dot >= dots_per_frame && dot % dots_per_frame < retrace_dots;
}
constexpr uint64_t retraces_begun(uint64_t dot) {
  return dot / dots_per_frame;
}
// The first moment after `dot` at which the retrace bit changes.
constexpr uint64_t next_edge(uint64_t dot) {
  uint64_t frame_start = dot / dots_per_frame * dots_per_frame;
  if (dot >= dots_per_frame && dot < frame_start + retrace_dots)
    return frame_start + retrace_dots;
  return frame_start + dots_per_frame;
}

}  // namespace host
