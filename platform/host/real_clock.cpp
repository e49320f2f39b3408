// Real-time dot clock: integer arithmetic from nanoseconds, sleeping in short slices.
#include "platform/host/real_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace host {

namespace {

// Turns a nanosecond counter into a count of VGA dots and sleeps until a given dot comes. Each
// reading converts the whole time since start_ns_ afresh, so rounding errors do not add up.
// Waiting converts the dot to nanoseconds once and compares there.
constexpr uint64_t ns_per_second = 1'000'000'000;

uint64_t steady_ns() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace

// Whole seconds and the remainder apart, so that nothing overflows 64 bits for centuries.
uint64_t dots_after_ns(uint64_t elapsed_ns) {
  return elapsed_ns / ns_per_second * dots_per_second +
         elapsed_ns % ns_per_second * dots_per_second / ns_per_second;
}

uint64_t ns_until_dot(uint64_t dot) {
  uint64_t remainder = dot % dots_per_second;
  // Rounds up, so that the dot has been reached at the result: dot 1 gives 40 ns, as 39 ns still
  // counts as dot 0.
  return dot / dots_per_second * ns_per_second +
         (remainder * ns_per_second + dots_per_second - 1) / dots_per_second;
}

RealClock::RealClock()
    : RealClock(steady_ns,
                [](uint64_t ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); }) {}

RealClock::RealClock(TimeSource now_ns, Sleeper sleep)
    : now_ns_(std::move(now_ns)), sleep_(std::move(sleep)), start_ns_(now_ns_()) {}

uint64_t RealClock::now() {
  return dots_after_ns(now_ns_() - start_ns_);
}

void RealClock::wait_until(uint64_t dot, const std::function<void()>& idle) {
  uint64_t target_ns = start_ns_ + ns_until_dot(dot);
  for (uint64_t now_ns = now_ns_(); now_ns < target_ns; now_ns = now_ns_()) {
    if (idle)
      idle();
    now_ns = now_ns_();
    // idle() may have used up the time left; the unsigned difference below would then wrap and
    // cost a full slice.
    if (now_ns >= target_ns)
      break;
    sleep_(std::min(target_ns - now_ns, sleep_slice_ns));
  }
}

}  // namespace host
