// A played page from a moment: the plain run replayed to it, then the page's own keys.
#include "programs/web/page_play.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "frame/run_order.h"
#include "programs/frontend/demo_run.h"
#include "programs/frontend/run_map.h"
#include "programs/frontend/run_moments.h"
#include "programs/record/record_options.h"
#include "programs/web/frame_check.h"

namespace web {
namespace {

using Frame = std::vector<uint8_t>;

// Where the runs' farewell text goes: not into the test's output.
std::FILE* farewell_sink() {
  static std::FILE* sink = std::tmpfile();
  return sink;
}

Frame raw_frame(const host::VirtualPc& pc) {
  Frame raw(pc.screen(), pc.screen() + screen_bytes);
  raw.insert(raw.end(), pc.dac().begin(), pc.dac().end());
  return raw;
}

// The plain run's frames as a check run (and so the recorder) hands them over.
std::map<uint64_t, Frame> plain_frames(const std::string& list) {
  record::RecordOptions options;
  std::string error;
  EXPECT_TRUE(record::FrameSelection::parse(list, &options.frames, &error)) << error;
  std::map<uint64_t, Frame> frames;
  start_records();
  host::VirtualClock clock;
  host::VirtualPc pc(clock, VELMARIN_RUNTIME_DIR, farewell_sink(), stderr);
  CheckSinks sinks;
  sinks.frame = [&frames](uint64_t frame, const uint8_t* raw, size_t size) {
    frames[frame].assign(raw, raw + size);
  };
  sinks.state = [](uint64_t, const char*) {};
  FrameCheck check(options, pc, sinks);
  check.attach();
  EXPECT_EQ(frontend::run_demo(pc, "velmarin"), 0);
  return frames;
}

struct Played {
  std::vector<uint64_t> presented;  // the retraces shown, in order
  std::vector<uint64_t> demo_frames;
  std::map<uint64_t, Frame> shown;  // what the first few showed
  std::vector<std::string> states;
  int exit_code = -1;
  bool stopped = false;
};

// Stops a played run once it has shown enough.
struct Enough {};

// Plays from `start` on a page time that moves 1/70 s at each sleep, so that no retrace is ever
// given up, until the run ends or `until` retraces have been shown.
Played play(uint64_t start, uint64_t until) {
  static uint64_t page_ns;
  page_ns = 0;
  Played played;
  start_records();
  PageClock clock(
      start, [] { return page_ns; }, [](uint64_t) { page_ns += 14'268'000; });
  host::VirtualPc pc(clock, VELMARIN_RUNTIME_DIR, farewell_sink(), stderr);
  PlaySinks sinks;
  sinks.present = [&](uint64_t frame, uint64_t demo_frame) {
    played.presented.push_back(frame);
    played.demo_frames.push_back(demo_frame);
    if (played.shown.size() < 3)
      played.shown[frame] = raw_frame(pc);
    if (played.presented.size() >= until)
      throw Enough{};
  };
  sinks.state = [&](uint64_t, const char* state) { played.states.push_back(state); };
  PagePlay page(start, clock, pc, sinks);
  page.attach();
  try {
    played.exit_code = frontend::run_demo(pc, "velmarin");
  } catch (const Enough&) {
    played.stopped = true;
  }
  host::install_machine(nullptr);
  return played;
}

TEST(PagePlay, AStartShowsThePlainRunsFrameThenGoesOnFromIt) {
  std::optional<frontend::PlainRun> run = frontend::map_plain_run(VELMARIN_RUNTIME_DIR);
  ASSERT_TRUE(run);
  uint64_t television = *run->frame_of("television");
  uint64_t fade = *run->frame_of("final-fade");
  const uint64_t starts[] = {1, 1499, television, fade - 10, fade + 20};
  std::string list;
  for (uint64_t start : starts) {
    for (uint64_t frame = start; frame < start + 3; ++frame)
      list += std::to_string(frame) + ",";
  }
  list.pop_back();
  std::map<uint64_t, Frame> plain = plain_frames(list);
  for (uint64_t start : starts) {
    SCOPED_TRACE(start);
    Played played = play(start, 8);
    ASSERT_FALSE(played.presented.empty());
    EXPECT_EQ(played.presented.front(), start);
    // Every retrace from there on, each the demo's own frame of that number.
    for (size_t i = 0; i < played.presented.size(); ++i) {
      EXPECT_EQ(played.presented[i], start + i);
      EXPECT_EQ(played.demo_frames[i], start + i);
    }
    for (const auto& [frame, bytes] : played.shown) {
      ASSERT_TRUE(plain.contains(frame));
      EXPECT_TRUE(bytes == plain[frame]) << "retrace " << frame << " differs from the plain run's";
    }
    EXPECT_EQ(played.states.back(), run->state_at(played.presented.back()).state);
  }
}

// The plain run's automatic Escape ends its ball scroller; played from a moment before it, the
// scroller runs on until the viewer's Escape, as it does from the start. A start after it goes
// on with the plain run's final fade.
TEST(PagePlay, OnlyTheReplayPressesThePlainRunsEscape) {
  std::optional<frontend::PlainRun> run = frontend::map_plain_run(VELMARIN_RUNTIME_DIR);
  ASSERT_TRUE(run);
  uint64_t fade = *run->frame_of("final-fade");
  uint64_t scroller = *run->frame_of("ball-scroller");

  Played before = play(scroller + 10, fade - scroller + 200);
  EXPECT_TRUE(before.stopped);
  EXPECT_EQ(before.states.back(), "ball-scroller");

  Played after = play(fade + 5, 10'000);
  EXPECT_FALSE(after.stopped);
  EXPECT_EQ(after.exit_code, 0);
  EXPECT_EQ(after.states.back(), "quit");
  EXPECT_EQ(after.presented.back(), run->last_retrace);
}

}  // namespace
}  // namespace web
