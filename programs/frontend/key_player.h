// A virtual-clock run's keys as they reach the virtual keyboard: the ones asked for on the command
// line, and the automatic Escape that ends the ball scroller when none of them does. The recorder
// and the web version's check mode play keys through this, so both runs are the same.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/virtual_pc.h"
#include "programs/frontend/key_schedule.h"

namespace frontend {

class KeyPlayer {
 public:
  KeyPlayer(const std::vector<KeyPress>& keys, host::VirtualPc& pc);

  // Retrace `frame` begins (0 before the start): the keys due now go to the keyboard.
  void retrace_started(uint64_t frame);
  // The run order enters `state` at `frame`.
  void state_entered(uint64_t frame, const char* state);

 private:
  void deliver(uint64_t frame);
  void press_automatic_escape(uint64_t frame);

  host::VirtualPc& pc_;
  KeySchedule schedule_;
  // The ball scroller runs until an Escape reaches it; from ball_scroller_escape_delay frames in,
  // an Escape is pressed unless one of the command line is still to come.
  bool in_ball_scroller_ = false;
  uint64_t automatic_escape_frame_ = 0;
  bool escape_sent_ = false;
  uint64_t last_escape_frame_ = 0;
};

}  // namespace frontend
