// The window's demo clock on a made-up time source: it follows real time, stands still while
// paused, moves on by exactly one retrace per step, resumes without a jump, and waits in one long
// sleep rather than in slices.
#include "programs/window/demo_clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/real_clock.h"
#include "platform/host/vga_timing.h"

namespace window {
namespace {

using host::dots_per_frame;

// Real time that passes only when the clock waits (or the test moves it on).
struct FakeTime {
  uint64_t ns = 5'000'000'000;  // not 0: the clock counts from its construction
  std::vector<uint64_t> waits;

  DemoClock clock() {
    return DemoClock([this] { return ns; },
                     [this](uint64_t wait_ns) {
                       waits.push_back(wait_ns);
                       ns += wait_ns;
                     });
  }
};

uint64_t retrace_dot(uint64_t frame) {
  return frame * dots_per_frame;
}

TEST(DemoClock, WaitingSleepsOnceUntilTheDotAndRunsIdleBeforeIt) {
  FakeTime time;
  DemoClock clock = time.clock();
  time.ns += 3'000'000;
  EXPECT_EQ(clock.now(), host::dots_after_ns(3'000'000));
  int idles = 0;
  clock.wait_until(retrace_dot(1), [&] { ++idles; });
  EXPECT_EQ(clock.now(), retrace_dot(1));
  EXPECT_EQ(idles, 1);
  ASSERT_EQ(time.waits.size(), 1u) << "one sleep, not a spin";
  EXPECT_EQ(time.waits[0], host::ns_until_dot(retrace_dot(1)) - 3'000'000);
  clock.wait_until(retrace_dot(1) - 5, [&] { ++idles; });
  EXPECT_EQ(idles, 1) << "a dot gone by needs no wait";
}

TEST(DemoClock, AWakeTimeCutsTheSleepShort) {
  FakeTime time;
  DemoClock clock = time.clock();
  std::vector<uint64_t> wakes = {4'000'000, 9'000'000};
  clock.set_wake_time([&] { return wakes.empty() ? DemoClock::no_wake : wakes.front(); });
  clock.wait_until(retrace_dot(1), [&] {
    if (!wakes.empty() && clock.host_ns() >= wakes.front())
      wakes.erase(wakes.begin());
  });
  EXPECT_EQ(time.waits, (std::vector<uint64_t>{4'000'000, 5'000'000,
                                               host::ns_until_dot(retrace_dot(1)) - 9'000'000}));
}

TEST(DemoClock, PauseStandsStillStepsOneRetraceAndResumesWithoutAJump) {
  FakeTime time;
  DemoClock clock = time.clock();
  clock.wait_until(retrace_dot(3) + 100, nullptr);
  clock.toggle_pause();
  const uint64_t paused_at = clock.now();
  time.ns += 10'000'000'000;
  EXPECT_EQ(clock.now(), paused_at);

  // The demo waits for retrace 4; the first idle calls only pass time, the fifth steps.
  int idles = 0;
  clock.wait_until(retrace_dot(4), [&] {
    if (++idles == 5)
      clock.step();
  });
  EXPECT_EQ(idles, 5);
  EXPECT_EQ(clock.now(), retrace_dot(4)) << "a step ends exactly where the next retrace begins";
  for (uint64_t wait : time.waits)
    EXPECT_LE(wait, DemoClock::paused_wait_ns);
  clock.step();
  EXPECT_EQ(clock.now(), retrace_dot(5));
  EXPECT_TRUE(clock.paused());

  time.ns += 7'000'000'000;
  clock.toggle_pause();
  EXPECT_FALSE(clock.paused());
  EXPECT_EQ(clock.now(), retrace_dot(5)) << "no jump on resuming";
  time.ns += 1'000'000;
  EXPECT_EQ(clock.now(), host::dots_after_ns(host::ns_until_dot(retrace_dot(5)) + 1'000'000));
  clock.step();
  EXPECT_EQ(clock.now(), host::dots_after_ns(host::ns_until_dot(retrace_dot(5)) + 1'000'000))
      << "a step while running does nothing";
}

TEST(DemoClock, ResumingFromIdleEndsTheWaitOnTime) {
  FakeTime time;
  DemoClock clock = time.clock();
  clock.toggle_pause();
  bool resumed = false;
  clock.wait_until(retrace_dot(2), [&] {
    if (!resumed && time.ns > 6'000'000'000) {
      clock.toggle_pause();
      resumed = true;
    }
  });
  EXPECT_TRUE(resumed);
  EXPECT_EQ(clock.now(), retrace_dot(2));
  EXPECT_EQ(clock.demo_ns(), host::ns_until_dot(retrace_dot(2)));
}

// The demo's waits for the edges of retraces 1 .. `frames`, the way a polling demo makes them.
void wait_for_retraces(DemoClock& clock, uint64_t frames, const std::function<void()>& idle) {
  for (uint64_t frame = 1; frame <= frames; ++frame) {
    clock.wait_until(retrace_dot(frame) - host::dots_per_frame + host::retrace_dots, idle);
    clock.wait_until(retrace_dot(frame), idle);
  }
}

// A seek, forwards or back, running or paused, from the start or a checkpoint: no real time
// passes and nothing idles until the asked-for retrace begins; from there the clock goes on in
// real time (or stands, when paused).
TEST(DemoClock, AReplayJumpsToItsRetraceAndGoesOnInRealTimeFromThere) {
  struct Case {
    const char* what;
    uint64_t played_before;  // retraces run in real time before the seek
    bool paused;
    uint64_t target;
    uint64_t from = 0;  // the retrace of the checkpoint the run was put back at
  };
  const Case cases[] = {
      {"forwards", 10, false, 31000},
      {"back", 500, false, 20},
      {"while paused", 10, true, 1234},
      {"to the start", 40, false, 0},
      {"to the start, paused", 40, true, 0},
      {"from a checkpoint", 10, false, 31000, 30940},
      {"back from a checkpoint, paused", 5000, true, 300, 280},
      {"onto a checkpoint", 10, false, 2800, 2800},
      {"onto a checkpoint, paused", 10, true, 2800, 2800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeTime time;
    DemoClock clock = time.clock();
    wait_for_retraces(clock, c.played_before, nullptr);
    if (c.paused)
      clock.toggle_pause();
    time.waits.clear();

    if (c.from == 0)
      clock.replay_to(c.target);
    else
      clock.replay_between(c.from, c.target);
    EXPECT_EQ(clock.replaying(), c.target > c.from) << "the start needs no replay";
    EXPECT_EQ(clock.now(), retrace_dot(c.from)) << "the run starts where it was put back";
    int idles = 0;
    wait_for_retraces(clock, c.target, [&] { ++idles; });
    EXPECT_EQ(idles, 0);
    EXPECT_TRUE(time.waits.empty());
    if (c.target > 0) {
      EXPECT_FALSE(clock.replaying()) << "handed over as the retrace began";
    }
    EXPECT_EQ(clock.now(), retrace_dot(c.target));
    EXPECT_EQ(clock.paused(), c.paused);

    time.ns += 3'000'000;
    if (c.paused) {
      EXPECT_EQ(clock.now(), retrace_dot(c.target));
      clock.step();
      EXPECT_EQ(clock.now(), retrace_dot(c.target + 1));
    } else {
      EXPECT_EQ(clock.now(),
                host::dots_after_ns(host::ns_until_dot(retrace_dot(c.target)) + 3'000'000));
      clock.wait_until(retrace_dot(c.target + 1), [&] { ++idles; });
      EXPECT_EQ(idles, 1) << "real waits again";
      EXPECT_EQ(clock.now(), retrace_dot(c.target + 1));
    }
  }
}

TEST(DemoClock, AStepDuringAReplayChangesNothing) {
  FakeTime time;
  DemoClock clock = time.clock();
  clock.toggle_pause();
  clock.replay_to(100);
  wait_for_retraces(clock, 50, nullptr);
  clock.step();
  wait_for_retraces(clock, 100, nullptr);
  EXPECT_EQ(clock.now(), retrace_dot(100));
  EXPECT_TRUE(clock.paused());
}

}  // namespace
}  // namespace window
