// Key delivery and the automatic Escape.
#include "programs/frontend/key_player.h"

#include <cstring>

#include "programs/frontend/run_states.h"

namespace frontend {

// An automatic Escape that did not reach the ball scroller is pressed again once it is released.
constexpr uint64_t escape_retry_frames = key_hold_frames + 1;

KeyPlayer::KeyPlayer(const std::vector<KeyPress>& keys, host::VirtualPc& pc) : pc_(pc) {
  for (const KeyPress& key : keys)
    schedule_.add_press(key.frame, key.scan_code);
}

void KeyPlayer::retrace_started(uint64_t frame) {
  deliver(frame);
  press_automatic_escape(frame);
}

void KeyPlayer::state_entered(uint64_t frame, const char* state) {
  in_ball_scroller_ = std::strcmp(state, state::ball_scroller) == 0;
  if (in_ball_scroller_)
    automatic_escape_frame_ = frame + ball_scroller_escape_delay;
}

void KeyPlayer::deliver(uint64_t frame) {
  for (uint8_t code : schedule_.take(frame)) {
    if (code == escape_scan_code) {
      escape_sent_ = true;
      last_escape_frame_ = frame;
    }
    pc_.key_event(code);
  }
}

// The scroller ends in the frame an Escape reaches it, so while it still runs every Escape sent
// so far was lost on the way (the keyboard drops codes when its buffer is full).
void KeyPlayer::press_automatic_escape(uint64_t frame) {
  if (!in_ball_scroller_ || frame < automatic_escape_frame_ || schedule_.escape_after(frame))
    return;
  if (escape_sent_ && frame < last_escape_frame_ + escape_retry_frames)
    return;
  schedule_.add_press(frame, escape_scan_code);
  deliver(frame);
}

}  // namespace frontend
