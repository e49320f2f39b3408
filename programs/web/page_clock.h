// The clock a played page runs on. Up to the retrace it starts at, it is a virtual clock, so the
// demo replays the plain run there as fast as it goes; from then on it is real time from the
// animation frames' timestamps (the window's RealClock on another time source), counting the
// retraces the machine gives up when the demo falls more than a few frames behind, so that the
// page can tell which of the demo's own frames it shows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/host/real_clock.h"
#include "platform/host/virtual_pc.h"

namespace web {

class PageClock : public host::Clock {
 public:
  PageClock(uint64_t start_frame, host::RealClock::TimeSource now_ns,
            host::RealClock::Sleeper sleep);

  uint64_t now() override;
  void wait_until(uint64_t dot, const std::function<void()>& idle) override;

  // Until the demo waits past the start frame's retrace.
  bool replaying() const { return !real_; }
  // Retraces the machine passed over since the start: retrace N then shows the demo's frame
  // N - retraces_given_up(), the frame a virtual-clock run shows at retrace N - given up.
  uint64_t retraces_given_up() const { return given_up_; }

 private:
  uint64_t start_dot_;
  host::VirtualClock replay_;
  host::RealClock::TimeSource now_ns_;
  host::RealClock::Sleeper sleep_;
  std::optional<host::RealClock> real_;
  uint64_t given_up_ = 0;
};

}  // namespace web
