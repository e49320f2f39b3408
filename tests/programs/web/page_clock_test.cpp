// The page clock counts exactly the retraces the machine gives up when the demo falls behind.
#include "programs/web/page_clock.h"

#include <gtest/gtest.h>

#include "pc/pc_layout.h"
#include "pc/platform.h"

namespace web {
namespace {

// A time source that moves only when the clock sleeps (by one animation frame, 1/60 s), or by
// a stall of `stall_ns` on the `stall_at`-th sleep: what a busy browser does to a page.
struct PageTime {
  uint64_t ns = 0;
  int sleeps = 0;
  int stall_at = -1;
  uint64_t stall_ns = 0;
};
PageTime page_time;

// Counts the retraces the demo's side sees begin, polling the status port as the demo does.
int retraces_seen;
constexpr int retraces_to_see = 300;
void poll_retraces() {
  bool was_in_retrace = false;
  while (retraces_seen < retraces_to_see) {
    bool in_retrace = port_in(input_status_port) & retrace_bit;
    if (in_retrace && !was_in_retrace)
      ++retraces_seen;
    was_in_retrace = in_retrace;
  }
  dos_exit(0);
}

TEST(PageClock, CountsTheRetracesTheMachineGivesUp) {
  struct Case {
    int stall_at;
    uint64_t stall_ns;
  };
  const Case cases[] = {
      {-1, 0},             // never late
      {20, 40'000'000},    // 40 ms: within the frames the machine catches up on
      {20, 200'000'000},   // 200 ms: beyond them
      {5, 3'000'000'000},  // 3 s, the tab hidden for a while
      {100, 71'500'000},   // about five frames late
  };
  // From the start and after a replay to retrace 50: the machine counts on from there.
  for (uint64_t start : {0, 50}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.stall_ns << " ns from retrace " << start);
      page_time = {0, 0, c.stall_at, c.stall_ns};
      retraces_seen = 0;
      PageClock clock(
          start, [] { return page_time.ns; },
          [](uint64_t) {
            page_time.ns +=
                page_time.sleeps++ == page_time.stall_at ? page_time.stall_ns : 1'000'000'000 / 60;
          });
      host::VirtualPc pc(clock, ".", stdout, stderr);
      ASSERT_EQ(pc.run(poll_retraces), 0);
      EXPECT_EQ(pc.retraces() - clock.retraces_given_up(), uint64_t{retraces_to_see});
      if (c.stall_ns < 50'000'000)
        EXPECT_EQ(clock.retraces_given_up(), 0u);
      else
        EXPECT_GT(clock.retraces_given_up(), 0u);
    }
  }
}

// Up to the start frame nothing sleeps and nothing is given up, however long the replay takes
// in real time; from there on the clock keeps real time from the next timestamp.
TEST(PageClock, ReplaysToItsStartThenKeepsRealTime) {
  struct Case {
    uint64_t start_frame;
  };
  const Case cases[] = {{0}, {1}, {120}, {retraces_to_see}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start_frame);
    page_time = {};
    retraces_seen = 0;
    static uint64_t retraces_at_first_sleep;
    static host::VirtualPc* machine;
    retraces_at_first_sleep = UINT64_MAX;
    PageClock clock(
        c.start_frame, [] { return page_time.ns; },
        [](uint64_t) {
          if (page_time.sleeps++ == 0) {
            retraces_at_first_sleep = machine->retraces();
            page_time.ns += 5'000'000'000;  // the replay's own real time
          }
          page_time.ns += 1'000'000'000 / 60;
        });
    host::VirtualPc pc(clock, ".", stdout, stderr);
    machine = &pc;
    ASSERT_EQ(pc.run(poll_retraces), 0);
    EXPECT_EQ(clock.retraces_given_up(), 0u);
    EXPECT_EQ(pc.retraces(), uint64_t{retraces_to_see});
    if (c.start_frame < retraces_to_see) {
      EXPECT_EQ(retraces_at_first_sleep, c.start_frame);
      EXPECT_FALSE(clock.replaying());
      // Real time from the start frame on: the retraces since then took their 1/70 s each.
      uint64_t real_frames = host::retraces_begun(
          host::dots_after_ns(page_time.ns - 5'000'000'000 - 1'000'000'000 / 60));
      EXPECT_NEAR(static_cast<double>(pc.retraces() - c.start_frame), real_frames, 2.0);
    } else {
      EXPECT_EQ(page_time.sleeps, 0);
      EXPECT_TRUE(clock.replaying());
    }
  }
}

}  // namespace
}  // namespace web
