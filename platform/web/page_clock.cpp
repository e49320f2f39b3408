// The machine reads the clock right after each wait and, more than max_retrace_lag_frames behind,
// moves the demo's timeline on by the whole frames it is late; the same reading counts them here.
#include "platform/web/page_clock.h"

namespace web {

PageClock::PageClock(host::RealClock::TimeSource now_ns, host::RealClock::Sleeper sleep)
    : clock_(std::move(now_ns), std::move(sleep)) {}

uint64_t PageClock::now() {
  return clock_.now();
}

void PageClock::wait_until(uint64_t dot, const std::function<void()>& idle) {
  clock_.wait_until(dot, idle);
  uint64_t now = clock_.now();
  if (now > dot + host::max_retrace_lag_frames * host::dots_per_frame)
    given_up_ += (now - dot) / host::dots_per_frame;
}

}  // namespace web
