// The window display's choices that need no display: the fullscreen mode at the VGA's 70 Hz, and
// when the mouse pointer shows.
#include "programs/window/window_display.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace window {
namespace {

TEST(DisplayModes, SeventyHertzAtTheDesktopSizeFirst) {
  const ModeSize desktop{1920, 1080, 60};
  struct Case {
    std::vector<ModeSize> modes;
    int chosen;
  };
  const Case cases[] = {
      {{{1920, 1080, 60}, {1280, 1024, 75}, {1024, 768, 70}, {1920, 1080, 70}}, 3},
      {{{1920, 1080, 60}, {640, 480, 70}, {1024, 768, 70}, {800, 600, 72}}, 2},
      {{{1920, 1080, 60}, {1920, 1080, 144}, {1280, 720, 71}}, -1},
      {{{320, 200, 70}}, 0},
      {{{320, 199, 70}}, -1},
      {{}, -1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seventy_hertz_mode(cases[i].modes, desktop), cases[i].chosen);
  }
}

TEST(StillPointer, ShowsWhileItMovesAndHidesOnceStill) {
  constexpr uint64_t ms = 1'000'000;
  constexpr uint64_t still = StillPointer::still_ns;
  struct Sample {
    uint64_t ns;
    int x, y;
    bool visible;
  };
  const Sample samples[] = {
      {5000 * ms, 10, 10, true},  // first seen: as if it had just moved
      {5000 * ms + still - 1, 10, 10, true},
      {5000 * ms + still, 10, 10, false},
      {9000 * ms, 10, 10, false},
      {9001 * ms, 11, 10, true},  // the slightest movement shows it again
      {9001 * ms + still - 1, 11, 10, true},
      {9001 * ms + still, 11, 10, false},
      {9002 * ms + still, 11, 9, true},
  };
  StillPointer pointer;
  for (const Sample& sample : samples) {
    SCOPED_TRACE(testing::Message() << sample.ns / ms << " ms at " << sample.x << ", " << sample.y);
    EXPECT_EQ(pointer.visible(sample.ns, sample.x, sample.y), sample.visible);
  }
}

}  // namespace
}  // namespace window
