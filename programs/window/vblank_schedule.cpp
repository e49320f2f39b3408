// The vblank grid is predicted from the display's period; vsync presents, which return at the
// real vblank, set its phase; presents that return at once (no vsync) leave it alone.
#include "programs/window/vblank_schedule.h"

#include <algorithm>

namespace window {
namespace {

constexpr uint64_t max_lead_ns = 2'000'000;

uint64_t lead_for(uint64_t period_ns) {
  return std::min(max_lead_ns, period_ns / 4);
}

}  // namespace

VblankSchedule::VblankSchedule(uint64_t period_ns, bool presents_wait)
    : period_ns_(period_ns), lead_ns_(lead_for(period_ns)), presents_wait_(presents_wait) {}

void VblankSchedule::set_period(uint64_t period_ns) {
  period_ns_ = period_ns;
  lead_ns_ = lead_for(period_ns);
}

uint64_t VblankSchedule::picture_ready(uint64_t frame, uint64_t now_ns) {
  if (!started_) {
    // The first picture goes out at once; a vsync present then finds the real phase.
    started_ = true;
    next_vblank_ns_ = now_ns + lead_ns_;
  } else if (pending_ == 0) {
    move_past(now_ns);  // vblanks with nothing new have gone by meanwhile
  }
  uint64_t overtaken = pending_;
  pending_ = frame;
  return overtaken;
}

uint64_t VblankSchedule::withdraw() {
  uint64_t withdrawn = pending_;
  pending_ = 0;
  return withdrawn;
}

uint64_t VblankSchedule::take(uint64_t now_ns) {
  uint64_t frame = pending_;
  pending_ = 0;
  next_vblank_ns_ += period_ns_;
  move_past(now_ns);
  return frame;
}

void VblankSchedule::presented(uint64_t issued_ns, uint64_t returned_ns) {
  if (presents_wait_ && returned_ns - issued_ns > lead_ns_ / 2)
    next_vblank_ns_ = returned_ns + period_ns_;
  move_past(returned_ns);
}

bool VblankSchedule::missed(uint64_t vblank_ns, uint64_t returned_ns) const {
  return returned_ns > vblank_ns + period_ns_ / 2;
}

// After a stall (the demo paused, the host busy) the vblanks missed are gone: the next one due
// is the first whose present can still go out in time.
void VblankSchedule::move_past(uint64_t now_ns) {
  if (next_vblank_ns_ >= now_ns + lead_ns_)
    return;
  uint64_t behind = now_ns + lead_ns_ - next_vblank_ns_;
  next_vblank_ns_ += (behind + period_ns_ - 1) / period_ns_ * period_ns_;
}

}  // namespace window
