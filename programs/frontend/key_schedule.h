// The key events a virtual-clock run (the recorder, the page's check mode, a plain run) plays
// into the virtual keyboard, by the retrace they come at.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "pc/pc_layout.h"

namespace frontend {

// A key pressed as retrace `frame` begins (0: before the demo starts).
struct KeyPress {
  uint64_t frame;
  uint8_t scan_code;
};

// A key is held this many frames: pressed as retrace F begins, released as retrace F + 5 begins.
constexpr uint64_t key_hold_frames = 5;
// Without an Escape of its own, a recording presses it this long after the ball scroller starts.
constexpr uint64_t ball_scroller_escape_delay = 5400;

class KeySchedule {
 public:
  // A press (make code) at `frame` and its release (code | 80h) key_hold_frames later.
  void add_press(uint64_t frame, uint8_t scan_code);
  // The codes due as retrace `frame` begins, in the order they were scheduled; taken out.
  std::vector<uint8_t> take(uint64_t frame);
  // Whether an Escape press is still to come after retrace `frame`.
  bool escape_after(uint64_t frame) const;

 private:
  std::map<uint64_t, std::vector<uint8_t>> events_;
};

}  // namespace frontend
