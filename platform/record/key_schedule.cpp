// Presses and releases queued by frame.
#include "platform/record/key_schedule.h"

namespace record {

void KeySchedule::add_press(uint64_t frame, uint8_t scan_code) {
  events_[frame].push_back(scan_code);
  // Bit 7 marks a release: a press of 0x01 queues 0x81 key_hold_frames later.
  events_[frame + key_hold_frames].push_back(scan_code | 0x80);
  if (scan_code == escape_scan_code)
    has_escape_ = true;
}

// Removes what it returns, so asking for the same frame again gives an empty list.
std::vector<uint8_t> KeySchedule::take(uint64_t frame) {
  auto due = events_.find(frame);
  if (due == events_.end())
    return {};
  std::vector<uint8_t> codes = std::move(due->second);
  events_.erase(due);
  return codes;
}

}  // namespace record
