// Pause, step, resume and seek on top of the exact nanosecond-to-dot arithmetic of the real clock.
#include "programs/window/demo_clock.h"

#include <algorithm>

#include "platform/host/real_clock.h"
#include "platform/host/vga_timing.h"

namespace window {

// Turns host nanoseconds into dots from one of three sources: the virtual dot while replaying, the
// frozen time while paused, otherwise host time plus a signed offset. wait_until polls that time
// around the idle routine, so a pause, step or resume made in there counts before the next sleep.
// Resuming rebuilds the offset from the frozen time, and the end of a replay sets whichever of the
// two the clock will read next.
DemoClock::DemoClock(TimeSource now_ns, Waiter wait)
    : now_ns_(std::move(now_ns)), wait_(std::move(wait)), start_ns_(now_ns_()) {}

uint64_t DemoClock::host_ns() const {
  return now_ns_() - start_ns_;
}

uint64_t DemoClock::demo_ns() const {
  if (replaying_)
    return host::ns_until_dot(replay_dot_);
  if (paused_)
    return frozen_ns_;
  return static_cast<uint64_t>(static_cast<int64_t>(host_ns()) + offset_ns_);
}

uint64_t DemoClock::now() {
  return replaying_ ? replay_dot_ : host::dots_after_ns(demo_ns());
}

void DemoClock::wait_until(uint64_t dot, const std::function<void()>& idle) {
  if (replaying_) {
    if (dot < replay_end_dot_) {
      replay_dot_ = std::max(replay_dot_, dot);
      return;
    }
    arrive();
  }
  uint64_t due_ns = host::ns_until_dot(dot);  // in the demo's time
  while (demo_ns() < due_ns) {
    if (idle)
      idle();
    // Read again because idle may have paused, stepped or resumed; the check below also keeps
    // due_ns - demo from wrapping.
    uint64_t demo = demo_ns();
    if (demo >= due_ns)
      break;
    uint64_t host = host_ns();
    uint64_t until = paused_ ? host + paused_wait_ns : host + (due_ns - demo);
    // A wake time already past is raised to host, which makes the wait zero and runs idle again at
    // once; no_wake leaves the wait unshortened.
    if (wake_)
      until = std::min(until, std::max(wake_(), host));
    if (until > host)
      wait_(until - host);
  }
}

void DemoClock::toggle_pause() {
  if (paused_) {
    offset_ns_ = static_cast<int64_t>(frozen_ns_) - static_cast<int64_t>(host_ns());
    paused_ = false;
  } else {
    frozen_ns_ = demo_ns();
    paused_ = true;
  }
}

void DemoClock::step() {
  if (!paused_ || replaying_)
    return;
  uint64_t next_retrace =
      (host::retraces_begun(host::dots_after_ns(frozen_ns_)) + 1) * host::dots_per_frame;
  frozen_ns_ = host::ns_until_dot(next_retrace);
}

void DemoClock::replay_between(uint64_t from, uint64_t frame) {
  replaying_ = true;
  replay_dot_ = std::min(from, frame) * host::dots_per_frame;
  replay_end_dot_ = frame * host::dots_per_frame;
  if (from >= frame)
    arrive();
}

// The demo's time at the replay's end is where the real clock takes over.
void DemoClock::arrive() {
  replaying_ = false;
  uint64_t at_ns = host::ns_until_dot(replay_end_dot_);
  if (paused_)
    frozen_ns_ = at_ns;
  else
    offset_ns_ = static_cast<int64_t>(at_ns) - static_cast<int64_t>(host_ns());
}

}  // namespace window
