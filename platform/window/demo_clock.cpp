// Pause, step and resume on top of the exact nanosecond-to-dot arithmetic of the real clock.
#include "platform/window/demo_clock.h"

#include <algorithm>

#include "platform/host/real_clock.h"
#include "platform/host/vga_timing.h"

namespace window {

// Demo time is host time since construction less the time spent paused. While paused it stands at
// frozen_ns_, which step() moves on. wait_until() reads it afresh around idle(), during which time
// passes.
DemoClock::DemoClock(TimeSource now_ns, Waiter wait)
    : now_ns_(std::move(now_ns)), wait_(std::move(wait)), start_ns_(now_ns_()) {}

uint64_t DemoClock::host_ns() const {
  return now_ns_() - start_ns_;
}

uint64_t DemoClock::demo_ns() const {
  return paused_ ? frozen_ns_ : host_ns() - paused_total_ns_;
}

uint64_t DemoClock::now() {
  return host::dots_after_ns(demo_ns());
}

void DemoClock::wait_until(uint64_t dot, const std::function<void()>& idle) {
  uint64_t due_ns = host::ns_until_dot(dot);  // in the demo's time
  while (demo_ns() < due_ns) {
    if (idle)
      idle();
    if (demo_ns() >= due_ns)
      break;
    uint64_t host = host_ns();
    uint64_t until = paused_ ? host + paused_wait_ns : paused_total_ns_ + due_ns;
    // A wake time already past is raised to host, so the subtraction below cannot wrap.
    if (wake_)
      until = std::min(until, std::max(wake_(), host));
    if (until > host)
      wait_(until - host);
  }
}

void DemoClock::toggle_pause() {
  if (paused_) {
    // Resuming at host 100 with 40 frozen gives 60, so at host 110 demo time is 50. Should steps
    // have passed host time, this wraps and demo_ns() wraps back.
    paused_total_ns_ = host_ns() - frozen_ns_;
    paused_ = false;
  } else {
    frozen_ns_ = host_ns() - paused_total_ns_;
    paused_ = true;
  }
}

void DemoClock::step() {
  if (!paused_)
    return;
  uint64_t next_retrace =
      (host::retraces_begun(host::dots_after_ns(frozen_ns_)) + 1) * host::dots_per_frame;
  frozen_ns_ = host::ns_until_dot(next_retrace);
}

}  // namespace window
