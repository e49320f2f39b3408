// Where the comma key and a saved place lead, on a small plain run whose first two states begin
// in one retrace and whose ball scroller ends at its automatic Escape.
#include "programs/window/seek_targets.h"

#include <gtest/gtest.h>

namespace window {
namespace {

const frontend::PlainRun run{{{0, "loading"},
                              {0, "stage-a"},
                              {1500, "stage-b"},
                              {2000, "ball-scroller"},
                              {7400, "final-fade"},
                              {7500, "quit"}},
                             7500,
                             {}};

// Once the window's ball scroller runs past the plain run's automatic Escape, the retrace before
// is one of a run whose scroller runs on too.
TEST(SeekTargets, TheCommaStepsBackIntoTheRunTheWindowIsIn) {
  struct Case {
    Place place;
    std::optional<uint64_t> frame;  // none: the key does nothing
    bool scroller_runs_on = false;
  };
  const Case cases[] = {
      {{"stage-b", 1500, 1500}, 1499},
      {{"stage-a", 1, 0}, 0},
      {{"stage-a", 0, 0}, std::nullopt},
      {{"ball-scroller", 7400, 2000}, 7399},
      {{"ball-scroller", 7401, 2000}, 7400, true},
      {{"ball-scroller", 90000, 2000}, 89999, true},
      {{"final-fade", 7401, 7400}, 7400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place.state + " at " + std::to_string(c.place.frame));
    std::optional<Seek> seek = step_back(run, c.place);
    ASSERT_EQ(seek.has_value(), c.frame.has_value());
    if (!seek)
      continue;
    EXPECT_EQ(seek->frame, *c.frame);
    EXPECT_EQ(seek->scroller_runs_on, c.scroller_runs_on);
  }
}

TEST(SeekTargets, TheAutomaticEscapeComes5400RetracesIntoTheBallScroller) {
  EXPECT_FALSE(automatic_escape_pressed(run, 0));
  EXPECT_FALSE(automatic_escape_pressed(run, 7399));
  EXPECT_TRUE(automatic_escape_pressed(run, 7400));
  EXPECT_TRUE(automatic_escape_pressed(run, 7500));
  EXPECT_FALSE(
      automatic_escape_pressed(frontend::PlainRun{{{0, "loading"}, {9, "quit"}}, 9, {}}, 9))
      << "a run without a ball scroller has none";
}

TEST(SeekTargets, APlaceBecomesAMomentThatLeadsBackToIt) {
  struct PlaceCase {
    Place place;
    const char* moment;
    uint64_t frame;  // where the moment leads
  };
  const PlaceCase cases[] = {
      {{"stage-a", 0, 0}, "stage-a", 0},
      {{"stage-b", 1620, 1500}, "stage-b+120", 1620},
      {{"final-fade", 7500, 7400}, "final-fade+99", 7499},  // within the plain run's fade
      {{"ball-scroller", 7399, 2000}, "ball-scroller+5399", 7399},
      {{"ball-scroller", 90000, 2000}, "ball-scroller+5399", 7399},  // the plain run's last there
      // An Escape ended a scroller started 100 retraces in, 101 retraces later: the window's run
      // is 1 retrace into the final fade, not 201 into the scroller.
      {{"final-fade", 2202, 2201}, "final-fade+1", 7401},
      {{"", 0, 0}, "stage-a", 0},
  };
  for (const PlaceCase& c : cases) {
    std::string moment = place_moment(run, c.place);
    EXPECT_EQ(moment, c.moment);
    uint64_t frame = 0;
    std::string error;
    EXPECT_TRUE(frontend::resolve_moment(moment, run, &frame, &error)) << error;
    EXPECT_EQ(frame, c.frame) << moment;
  }
}

}  // namespace
}  // namespace window
