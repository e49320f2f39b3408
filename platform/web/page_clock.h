// The clock a played page runs on: real time from the animation frames' timestamps (the
// window's RealClock on another time source), counting the retraces the machine gives up when
// the demo falls more than a few frames behind, so that the page can tell which of the demo's
// own frames it shows.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/host/real_clock.h"

namespace web {

class PageClock : public host::Clock {
 public:
  PageClock(host::RealClock::TimeSource now_ns, host::RealClock::Sleeper sleep);

  uint64_t now() override;
  void wait_until(uint64_t dot, const std::function<void()>& idle) override;

  // Retraces the machine passed over since the start: retrace N then shows the demo's frame
  // N - retraces_given_up(), the frame a virtual-clock run shows at retrace N - given up.
  uint64_t retraces_given_up() const { return given_up_; }

 private:
  host::RealClock clock_;
  uint64_t given_up_ = 0;
};

}  // namespace web
