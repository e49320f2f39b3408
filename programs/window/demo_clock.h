// The demo's clock in the window: VGA dot clocks on real time, as host::RealClock counts them, but
// one that can stand still (pause), move on by exactly one retrace while it stands (step), go on
// again without a jump, and seek: replay a fresh run on virtual time up to a retrace and go on in
// real time from there. Waiting sleeps until the next edge, waking early only for an event or for
// the presenter's next vblank.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "platform/host/virtual_pc.h"

namespace window {

class DemoClock : public host::Clock {
 public:
  using TimeSource = std::function<uint64_t()>;  // monotonic nanoseconds
  // Waits at most that many nanoseconds; may come back sooner (a window event arrived).
  using Waiter = std::function<void(uint64_t ns)>;
  // The host time (as host_ns()) at which the idle routine must run next; no_wake: none.
  using WakeTime = std::function<uint64_t()>;
  static constexpr uint64_t no_wake = std::numeric_limits<uint64_t>::max();
  // How long one wait lasts at most while paused, when no event comes.
  static constexpr uint64_t paused_wait_ns = 100'000'000;

  // Dot 0 is construction.
  DemoClock(TimeSource now_ns, Waiter wait);

  uint64_t now() override;
  // Runs `idle` before every wait and returns once the demo's clock has reached `dot`, which,
  // while paused, only a step or a resume can bring about. While replaying it jumps to `dot` at
  // once and runs nothing.
  void wait_until(uint64_t dot, const std::function<void()>& idle) override;

  uint64_t host_ns() const;  // real nanoseconds since construction
  // The demo's nanoseconds: real ones less the time spent paused, plus the seeks' jumps.
  uint64_t demo_ns() const;
  void set_wake_time(WakeTime wake) { wake_ = std::move(wake); }

  bool paused() const { return paused_; }
  void toggle_pause();
  // While paused: on to the moment the next retrace begins. Does nothing while running or
  // replaying.
  void step();

  // For a fresh run of the demo: virtual time from dot 0 up to the moment retrace `frame` begins
  // (frame 0: none), then real time on from there, standing still there if paused.
  void replay_to(uint64_t frame) { replay_between(0, frame); }
  // For a run put back at the checkpoint of retrace `from` (<= `frame`): virtual time from the
  // moment retrace `from` begins up to the moment retrace `frame` does, then real time.
  void replay_between(uint64_t from, uint64_t frame);
  bool replaying() const { return replaying_; }

 private:
  void arrive();

  TimeSource now_ns_;
  Waiter wait_;
  WakeTime wake_;
  uint64_t start_ns_;
  int64_t offset_ns_ = 0;   // demo_ns() - host_ns() while running
  uint64_t frozen_ns_ = 0;  // demo_ns() while paused
  bool paused_ = false;
  bool replaying_ = false;
  uint64_t replay_dot_ = 0;      // the virtual clock while replaying
  uint64_t replay_end_dot_ = 0;  // where the replay hands over to real time
};

}  // namespace window
