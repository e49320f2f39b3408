// The choice of retrace for each vblank, against made-up displays: the demo's retraces at the
// VGA's 70.086 Hz, the display's vblanks at its own rate and phase, presents that either wait for
// the real vblank (vsync) or come back at once (then the schedule's own grid, at the whole-hertz
// rate SDL reports, is all there is).
#include "programs/window/vblank_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/host/real_clock.h"
#include "platform/host/vga_timing.h"

namespace window {
namespace {

constexpr uint64_t ns_per_second = 1'000'000'000;

uint64_t retrace_ns(uint64_t frame) {
  return host::ns_until_dot(frame * host::dots_per_frame);
}

// The newest retrace begun by `ns`.
uint64_t newest_by(uint64_t ns) {
  return host::retraces_begun(host::dots_after_ns(ns));
}

// How a present behaves: waits for the real vblank; comes back at once, without vsync; comes
// back at once although the renderer has vsync (the driver queues the frame for the vblank).
enum class Presents { wait, at_once, queued };

struct Display {
  double hz;          // the display's true rate
  int reported_hz;    // what SDL reports: whole hertz
  uint64_t phase_ns;  // its first vblank
  Presents presents;

  uint64_t period() const { return static_cast<uint64_t>(std::llround(ns_per_second / hz)); }
  // The first real vblank at or after `ns`.
  uint64_t vblank_at_or_after(uint64_t ns) const {
    if (ns <= phase_ns)
      return phase_ns;
    return phase_ns + (ns - phase_ns + period() - 1) / period() * period();
  }
};

struct Present {
  uint64_t frame;
  uint64_t on_screen_ns;  // the real vblank from which the display shows it
};

// Runs `retraces` retraces through the schedule the way the presenter drives it: each picture
// when its retrace begins (later if a present held the demo up), each present when it is due.
std::vector<Present> run(const Display& display, uint64_t retraces) {
  VblankSchedule schedule(ns_per_second / display.reported_hz,
                          display.presents != Presents::at_once);
  std::vector<Present> presents;
  uint64_t now = 0;
  for (uint64_t frame = 1; frame <= retraces;) {
    if (!schedule.has_pending() || retrace_ns(frame) <= schedule.due_ns()) {
      now = std::max(now, retrace_ns(frame));
      schedule.picture_ready(frame++, now);
      continue;
    }
    now = std::max(now, schedule.due_ns());
    uint64_t shown = schedule.take(now);
    uint64_t real_vblank = display.vblank_at_or_after(now);
    uint64_t returned = display.presents == Presents::wait ? real_vblank : now;
    schedule.presented(now, returned);
    presents.push_back({shown, display.presents == Presents::at_once ? now : real_vblank});
    now = returned;
  }
  return presents;
}

// A second's presents are left out while a vsync display's phase is found.
constexpr uint64_t settle_frames = 70;

TEST(VblankSchedule, EachVblankShowsTheNewestRetraceAndNoneTwice) {
  const Display displays[] = {
      {60.0, 60, 0, Presents::wait},           {60.0, 60, 7'000'000, Presents::at_once},
      {59.94, 60, 3'000'000, Presents::wait},  {70.086, 70, 0, Presents::wait},
      {70.086, 70, 5'100'000, Presents::wait}, {70.0, 70, 1'000'000, Presents::wait},
      {75.0, 75, 2'000'000, Presents::wait},   {75.0, 75, 0, Presents::at_once},
      {120.0, 120, 4'000'000, Presents::wait}, {144.0, 144, 1'500'000, Presents::wait},
      {144.0, 144, 0, Presents::at_once},      {60.0, 60, 1'000'000, Presents::queued},
      {75.0, 75, 0, Presents::queued},         {144.0, 144, 2'000'000, Presents::queued},
  };
  for (const Display& display : displays) {
    SCOPED_TRACE(testing::Message() << display.hz << " Hz, phase " << display.phase_ns
                                    << " ns, presents " << static_cast<int>(display.presents));
    std::vector<Present> presents = run(display, 7000);
    ASSERT_GT(presents.size(), 100u);
    for (size_t i = 1; i < presents.size(); ++i) {
      ASSERT_GT(presents[i].frame, presents[i - 1].frame) << "present " << i;
      ASSERT_GT(presents[i].on_screen_ns, presents[i - 1].on_screen_ns) << "present " << i;
    }
    // Between its vblank and the next present, the display shows that retrace: it must be the
    // newest one begun a little (the present's lead) before the vblank. (A driver that queues
    // every frame and never blocks does not tell where the vblank is: its pictures may come a
    // period late, but still in order and each once.)
    uint64_t lead = VblankSchedule(ns_per_second / display.reported_hz, true).lead_ns();
    for (const Present& present : presents) {
      if (present.frame < settle_frames || display.presents == Presents::queued)
        continue;
      uint64_t issued = present.on_screen_ns - std::min(present.on_screen_ns, 2 * lead);
      EXPECT_GE(present.frame, newest_by(issued)) << "an older retrace at " << present.on_screen_ns;
      EXPECT_LE(present.frame, newest_by(present.on_screen_ns));
    }
  }
}

TEST(VblankSchedule, NoRetraceIsSkippedOnADisplayAtTheVgasRateOrFaster) {
  const Display displays[] = {
      {70.086, 70, 0, Presents::wait},    {70.086, 70, 9'000'000, Presents::wait},
      {71.0, 71, 0, Presents::at_once},   {75.0, 75, 2'000'000, Presents::wait},
      {120.0, 120, 0, Presents::wait},    {144.0, 144, 6'000'000, Presents::wait},
      {144.0, 144, 0, Presents::at_once}, {144.0, 144, 3'000'000, Presents::queued},
  };
  for (const Display& display : displays) {
    SCOPED_TRACE(testing::Message() << display.hz << " Hz, phase " << display.phase_ns
                                    << " ns, presents " << static_cast<int>(display.presents));
    std::vector<Present> presents = run(display, 7000);
    for (size_t i = 1; i < presents.size(); ++i) {
      if (presents[i].frame > settle_frames) {
        ASSERT_EQ(presents[i].frame, presents[i - 1].frame + 1) << "present " << i;
      }
    }
  }
}

// 60 Hz shows 6 of every 7 retraces, the one left out always 6 or 7 retraces after the last.
TEST(VblankSchedule, ASixtyHertzDisplayDropsEveryseventhRetraceEvenly) {
  for (Presents how : {Presents::wait, Presents::at_once, Presents::queued}) {
    SCOPED_TRACE(static_cast<int>(how));
    std::vector<Present> presents = run({60.0, 60, 2'500'000, how}, 7000);
    std::vector<uint64_t> skipped;
    for (size_t i = 1; i < presents.size(); ++i) {
      if (presents[i].frame <= settle_frames)
        continue;
      uint64_t step = presents[i].frame - presents[i - 1].frame;
      ASSERT_LE(step, 2u) << "two retraces in a row left out before " << presents[i].frame;
      if (step == 2)
        skipped.push_back(presents[i].frame - 1);
      const uint64_t sixtieth = Display{60.0, 60, 0, how}.period();
      ASSERT_NEAR(presents[i].on_screen_ns - presents[i - 1].on_screen_ns, sixtieth, 1)
          << "a vblank without a present at " << presents[i].on_screen_ns;
    }
    EXPECT_NEAR(static_cast<double>(skipped.size()), (7000 - settle_frames) / 6.95, 5.0);
    for (size_t i = 1; i < skipped.size(); ++i) {
      uint64_t apart = skipped[i] - skipped[i - 1];
      EXPECT_TRUE(apart == 6 || apart == 7) << apart << " apart at " << skipped[i];
    }
  }
}

// A display at 70.000 Hz is 0.086 Hz slower than the VGA: it cannot help leaving out one
// retrace in about 815, but never two close together.
TEST(VblankSchedule, ADisplayJustBelowTheVgasRateDropsRarely) {
  std::vector<Present> presents = run({70.0, 70, 4'000'000, Presents::wait}, 7000);
  std::vector<uint64_t> skipped;
  for (size_t i = 1; i < presents.size(); ++i) {
    if (presents[i].frame > settle_frames && presents[i].frame - presents[i - 1].frame != 1)
      skipped.push_back(presents[i].frame);
  }
  EXPECT_LE(skipped.size(), 9u);
  EXPECT_GE(skipped.size(), 7u);
  for (size_t i = 1; i < skipped.size(); ++i)
    EXPECT_GT(skipped[i] - skipped[i - 1], 700u);
}

// After a stall (a pause) the vblanks missed are not made up: the next picture goes out at the
// first vblank still ahead, on the same grid.
TEST(VblankSchedule, AfterAStallTheNextVblankIsStillOnTheGrid) {
  const uint64_t period = ns_per_second / 60;
  VblankSchedule schedule(period, false);
  schedule.picture_ready(1, 1'000'000);
  uint64_t first_vblank = schedule.vblank_ns();
  EXPECT_EQ(schedule.take(schedule.due_ns()), 1u);
  schedule.presented(schedule.due_ns() - period, schedule.due_ns() - period);
  EXPECT_FALSE(schedule.has_pending());
  const uint64_t later = first_vblank + 100 * period + period / 2;
  EXPECT_EQ(schedule.picture_ready(2, later), 0u);
  EXPECT_EQ(schedule.vblank_ns(), first_vblank + 101 * period);
  EXPECT_EQ(schedule.picture_ready(3, later + 1000), 2u) << "3 takes 2's place";
  EXPECT_EQ(schedule.withdraw(), 3u);
  EXPECT_FALSE(schedule.has_pending());
}

}  // namespace
}  // namespace window
