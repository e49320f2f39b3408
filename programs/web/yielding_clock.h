// The virtual clock for a run in a page: time passes only when the demo waits, as with the
// recorder, and every so often of real time the page gets its turn, which changes nothing of
// the run.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/host/virtual_pc.h"

namespace web {

class YieldingClock : public host::VirtualClock {
 public:
  // How much real time the demo may run before the page gets a turn.
  static constexpr double slice_ms = 30;

  // `yield` lets the page run; it is told the dot the clock has come to.
  explicit YieldingClock(std::function<void(uint64_t dot)> yield);

  void wait_until(uint64_t dot, const std::function<void()>& idle) override;

 private:
  std::function<void(uint64_t)> yield_;
  double slice_start_ms_;
};

}  // namespace web
