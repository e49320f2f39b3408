// The real-time dot clock on a fake time source: exact conversions, 70.086 retraces a second,
// edges met to the dot, no drift over long runs, sleeping in short slices.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/real_clock.h"
#include "platform/host/vga_timing.h"

namespace {

using host::dots_after_ns;
using host::ns_until_dot;

TEST(DotArithmetic, SecondsAndFramesConvertExactly) {
  EXPECT_EQ(dots_after_ns(1'000'000'000), 25'175'000u);
  EXPECT_EQ(dots_after_ns(39), 0u) << "a dot lasts 39.72 ns";
  EXPECT_EQ(dots_after_ns(40), 1u);
  // 70.086 retraces a second: 70086 begun after 1000 s, the 70087th at 1000.00995 s.
  EXPECT_EQ(host::retraces_begun(dots_after_ns(1000'000'000'000)), 70086u);
  EXPECT_EQ(ns_until_dot(70087 * host::dots_per_frame), 1'000'009'946'376u);
  EXPECT_EQ(ns_until_dot(host::dots_per_frame), 14'268'124u);
  // A frame is 359200 / 25175000 s; 100000 of them, with no rounding carried from frame to frame.
  EXPECT_EQ(ns_until_dot(100000 * host::dots_per_frame), 1'426'812'313'804u);
}

TEST(DotArithmetic, NsUntilDotIsTheFirstNanosecondOfThatDot) {
  for (uint64_t dot :
       {uint64_t{1}, uint64_t{2}, uint64_t{25'174'999}, uint64_t{25'175'000}, uint64_t{25'175'001},
        host::dots_per_frame, host::retrace_dots, uint64_t{123'456'789'012}, uint64_t{1} << 52}) {
    uint64_t ns = ns_until_dot(dot);
    EXPECT_GE(dots_after_ns(ns), dot) << dot;
    EXPECT_LT(dots_after_ns(ns - 1), dot) << dot;
  }
  // A year of nanoseconds does not overflow.
  EXPECT_EQ(dots_after_ns(31'536'000'000'000'000), 31'536'000ull * 25'175'000);
}

// Time that moves only when the clock sleeps, by exactly what it asks.
class FakeTime {
 public:
  explicit FakeTime(uint64_t start) : ns_(start) {}
  host::RealClock clock() {
    return host::RealClock([this] { return ns_; },
                           [this](uint64_t ns) {
                             sleeps.push_back(ns);
                             ns_ += ns;
                           });
  }
  uint64_t ns_ = 0;
  std::vector<uint64_t> sleeps;
};

TEST(RealClock, CountsFromItsConstruction) {
  FakeTime time(9'000'000'000'000'000'000u);
  host::RealClock clock = time.clock();
  EXPECT_EQ(clock.now(), 0u);
  time.ns_ += 1'000'000'000;
  EXPECT_EQ(clock.now(), 25'175'000u);
}

TEST(RealClock, WaitsInShortSlicesCallingIdle) {
  FakeTime time(777);
  host::RealClock clock = time.clock();
  int idles = 0;
  clock.wait_until(host::dots_per_frame, [&] { ++idles; });
  EXPECT_EQ(clock.now(), host::dots_per_frame);
  ASSERT_EQ(time.sleeps.size(), 8u);  // 14.27 ms in 2 ms slices
  for (uint64_t ns : time.sleeps)
    EXPECT_LE(ns, host::RealClock::sleep_slice_ns);
  EXPECT_EQ(idles, 8);

  clock.wait_until(host::dots_per_frame - 5, [&] { ++idles; });
  EXPECT_EQ(idles, 8) << "a moment already past needs no wait";
  EXPECT_EQ(time.sleeps.size(), 8u);
}

TEST(RealClock, EdgesStayExactOverAHundredThousandFrames) {
  FakeTime time(123'456'789);
  host::RealClock clock = time.clock();
  for (uint64_t frame = 1; frame <= 100000; ++frame) {
    uint64_t edge = frame * host::dots_per_frame;
    clock.wait_until(edge, {});
    ASSERT_EQ(clock.now(), edge) << frame;
    clock.wait_until(edge + host::retrace_dots, {});
    ASSERT_EQ(clock.now(), edge + host::retrace_dots) << frame;
  }
  EXPECT_EQ(time.ns_ - 123'456'789,
            ns_until_dot(100000 * host::dots_per_frame + host::retrace_dots));
}

}  // namespace
