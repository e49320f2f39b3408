// The timing report's counts and its longest gap, in which a picture found unchanged counts as
// one presented.
#include "programs/window/timing_stats.h"

#include <gtest/gtest.h>

namespace window {
namespace {

TEST(TimingStats, CountsAndTheLongestGapBetweenPresents) {
  TimingStats stats;
  for (int i = 0; i < 7; ++i)
    stats.retrace_began();
  stats.presented(1'000'000'000, false);
  stats.presented(1'016'000'000, false);
  stats.unchanged(1'030'000'000);
  stats.presented(1'066'000'000, true);  // 36 ms after the display was last up to date
  stats.unchanged(1'100'000'000);
  stats.unchanged(1'114'000'000);
  stats.presented(1'164'000'000, false);  // the longest gap: 50 ms
  stats.dropped();
  EXPECT_EQ(stats.retraces(), 7u);
  EXPECT_EQ(stats.presents(), 4u);
  EXPECT_EQ(stats.unchanged_count(), 3u);
  EXPECT_EQ(stats.dropped_count(), 1u);
  EXPECT_EQ(stats.late_count(), 1u);
  EXPECT_EQ(stats.longest_gap_ns(), 50'000'000u);
  std::string report = stats.report("velmarin", "vsync at 60 Hz, software renderer");
  EXPECT_EQ(report.rfind("velmarin: timing of the run (vsync at 60 Hz, software renderer)\n", 0),
            0u)
      << report;
  EXPECT_NE(report.find("longest gap between presents: 50.0 ms"), std::string::npos) << report;
}

// A seek moves the demo's clock anywhere, forwards or back: no gap spans it.
TEST(TimingStats, SeeksAreReportedAndNoGapSpansOne) {
  TimingStats stats;
  stats.presented(9'000'000'000, false);
  EXPECT_EQ(stats.report("velmarin", "latest").find("seeks"), std::string::npos)
      << "no seeks, no line";
  stats.seeked();
  stats.presented(2'000'000'000, false);
  stats.seek_landed(31'400'000);
  stats.seeked();
  stats.presented(300'000'000'000, false);
  stats.seek_landed(12'000'000);
  stats.presented(300'020'000'000, false);
  EXPECT_EQ(stats.longest_gap_ns(), 20'000'000u);
  EXPECT_EQ(stats.seeks(), 2u);
  EXPECT_EQ(stats.longest_seek_ns(), 31'400'000u);
  std::string report = stats.report("velmarin", "latest");
  EXPECT_NE(report.find("  seeks              2  the longest 31.4 ms from its key"),
            std::string::npos)
      << report;
}

TEST(TimingStats, OnePresentHasNoGap) {
  TimingStats stats;
  stats.presented(9'000'000'000, false);
  EXPECT_EQ(stats.longest_gap_ns(), 0u) << "the time before the first present is no gap";
}

}  // namespace
}  // namespace window
