// The page clock counts exactly the retraces the machine gives up when the demo falls behind.
#include "platform/web/page_clock.h"

#include <gtest/gtest.h>

#include "frame/pc_layout.h"
#include "frame/platform.h"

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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stall_ns);
    page_time = {0, 0, c.stall_at, c.stall_ns};
    retraces_seen = 0;
    PageClock clock([] { return page_time.ns; },
                    [](uint64_t) {
                      page_time.ns += page_time.sleeps++ == page_time.stall_at ? page_time.stall_ns
                                                                               : 1'000'000'000 / 60;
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

}  // namespace
}  // namespace web
