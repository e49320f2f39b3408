// Presses and releases queued by frame.
#include "programs/frontend/key_schedule.h"

namespace frontend {

// Files key codes in lists by frame: a press at frame 10 puts its release at 15, and take()
// removes the list it hands out, so a second call for that frame returns nothing.
void KeySchedule::add_press(uint64_t frame, uint8_t scan_code) {
  events_[frame].push_back(scan_code);
  events_[frame + key_hold_frames].push_back(scan_code | key_release_bit);
}

bool KeySchedule::escape_after(uint64_t frame) const {
  // upper_bound() leaves out `frame` itself.
  for (auto due = events_.upper_bound(frame); due != events_.end(); ++due) {
    for (uint8_t code : due->second) {
      if (code == escape_scan_code)
        return true;
    }
  }
  return false;
}

std::vector<uint8_t> KeySchedule::take(uint64_t frame) {
  auto due = events_.find(frame);
  if (due == events_.end())
    return {};
  std::vector<uint8_t> codes = std::move(due->second);
  events_.erase(due);
  return codes;
}

}  // namespace frontend
