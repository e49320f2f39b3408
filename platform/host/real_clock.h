// A clock on real time for the window: VGA dot clocks counted from a monotonic time source, so
// that retraces come 70.086 times a second, exactly and without drift.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/host/virtual_pc.h"

namespace host {

// Dots elapsed after `elapsed_ns` nanoseconds: floor(elapsed_ns * 25175000 / 1e9), exactly.
uint64_t dots_after_ns(uint64_t elapsed_ns);
// The first elapsed nanosecond at which dots_after_ns() reaches `dot`.
uint64_t ns_until_dot(uint64_t dot);

class RealClock : public Clock {
 public:
  using TimeSource = std::function<uint64_t()>;          // monotonic nanoseconds
  using Sleeper = std::function<void(uint64_t ns)>;      // sleeps about that long
  static constexpr uint64_t sleep_slice_ns = 2'000'000;  // idle runs at least this often

  // On std::chrono::steady_clock and std::this_thread::sleep_for; dot 0 is construction.
  RealClock();
  // On any time source, for tests.
  RealClock(TimeSource now_ns, Sleeper sleep);

  uint64_t now() override;
  void wait_until(uint64_t dot, const std::function<void()>& idle) override;

 private:
  TimeSource now_ns_;
  Sleeper sleep_;
  uint64_t start_ns_;
};

}  // namespace host
