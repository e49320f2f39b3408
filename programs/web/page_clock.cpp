// The machine reads the clock right after each wait and gives up retraces by the host's rule;
// the same reading counts them here.
#include "programs/web/page_clock.h"

namespace web {

PageClock::PageClock(uint64_t start_frame, host::RealClock::TimeSource now_ns,
                     host::RealClock::Sleeper sleep)
    : start_dot_(start_frame * host::dots_per_frame),
      now_ns_(std::move(now_ns)),
      sleep_(std::move(sleep)) {}

uint64_t PageClock::now() {
  return real_ ? start_dot_ + real_->now() : replay_.now();
}

void PageClock::wait_until(uint64_t dot, const std::function<void()>& idle) {
  if (!real_) {
    if (dot <= start_dot_) {
      replay_.wait_until(dot, idle);
      return;
    }
    // The replay took real time of its own: real time is counted from the next timestamp on.
    sleep_(0);
    real_.emplace(now_ns_, sleep_);
  }
  uint64_t real_dot = dot - start_dot_;
  real_->wait_until(real_dot, idle);
  given_up_ += host::retraces_given_up(real_dot, real_->now());
}

}  // namespace web
