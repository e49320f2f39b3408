// The flash meter against pictures whose flashes are known: the rate, the area of a field that
// counts, the luminance and colour changes that make a flash and those that do not.
#include "tools/flashes/flash_meter.h"

#include <gtest/gtest.h>

#include <vector>

namespace flashes {
namespace {

using Dac = std::array<uint8_t, dac_values>;

Dac two_colours(std::array<uint8_t, 3> first, std::array<uint8_t, 3> second) {
  Dac dac{};
  for (int c = 0; c < 3; ++c) {
    dac[c] = first[c];
    dac[3 + c] = second[c];
  }
  return dac;
}

// Two seconds of a block of `width` x `height` pixels, in colour 0 and 1 swapped every `period`
// retraces, the rest of the screen a steady black (colour 2).
FlashReport flashing(int width, int height, int period, std::array<uint8_t, 3> a,
                     std::array<uint8_t, 3> b) {
  std::vector<uint8_t> screen(screen_bytes, 2);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      screen[screen_offset(x, y)] = 1;
  FlashMeter meter;
  for (uint64_t frame = 1; frame <= 140; ++frame) {
    bool swapped = (frame / period) % 2 == 1;
    meter.add(frame, screen.data(), swapped ? two_colours(b, a) : two_colours(a, b));
  }
  return meter.report();
}

constexpr std::array<uint8_t, 3> black{0, 0, 0}, white{63, 63, 63}, red{63, 0, 0};

TEST(FlashMeter, CountsFlashesASecondOverTheWholeScreen) {
  struct Case {
    int period;  // retraces between swaps
    int general;
  };
  const Case cases[] = {
      {7, 5},   // 10 swaps a second: 5 flashes
      {10, 3},  // 7 swaps: 3 flashes and a half
      {18, 2},  // 4 swaps: 2 flashes
      {70, 0},  // one swap a second: no pair within a second
  };
  for (const Case& c : cases) {
    FlashReport report = flashing(320, 200, c.period, black, white);
    EXPECT_EQ(report.general.flashes, c.general) << c.period;
    EXPECT_EQ(report.passes(), c.general <= 3) << c.period;
    EXPECT_EQ(report.red.flashes, 0) << c.period;
  }
}

// Only an area of more than a quarter of a 10-degree field counts: 107 x 67 pixels of the screen,
// a quarter of it 1792.
TEST(FlashMeter, ASmallFlashingAreaIsNoFlashForTheRules) {
  struct Case {
    int width, height;
    bool counted;
  };
  const Case cases[] = {
      {40, 40, false}, {42, 42, false}, {43, 43, true}, {107, 20, true}, {320, 5, false}};
  for (const Case& c : cases) {
    FlashReport report = flashing(c.width, c.height, 7, black, white);
    EXPECT_EQ(report.general.flashes, c.counted ? 5 : 0) << c.width << "x" << c.height;
  }
}

TEST(FlashMeter, SmallOrBrightChangesAreNoFlashes) {
  // 6/63 against 0: a luminance of 0.0065, far from 0.1.
  EXPECT_EQ(flashing(320, 200, 7, black, {6, 6, 6}).general.flashes, 0);
  // White against a light grey (0.86): both states brighter than 0.8.
  EXPECT_EQ(flashing(320, 200, 7, white, {60, 60, 60}).general.flashes, 0);
  // Mid grey against white: the darker below 0.8, the change far over 0.1.
  EXPECT_EQ(flashing(320, 200, 7, {40, 40, 40}, white).general.flashes, 5);
}

TEST(FlashMeter, RedFlashesAreChangesToOrFromSaturatedRed) {
  FlashReport red_black = flashing(320, 200, 7, black, red);
  EXPECT_EQ(red_black.red.flashes, 5);
  EXPECT_EQ(red_black.general.flashes, 5);  // red's luminance is 0.21
  // Red against a grey of the same luminance: a red flash and no general one.
  FlashReport red_grey = flashing(320, 200, 7, {31, 31, 31}, red);
  EXPECT_EQ(red_grey.general.flashes, 0);
  EXPECT_EQ(red_grey.red.flashes, 5);
  EXPECT_FALSE(red_grey.passes());
  // Blue against black is no red flash.
  EXPECT_EQ(flashing(320, 200, 7, black, {0, 0, 63}).red.flashes, 0);
}

TEST(FlashMeter, TheWorstSecondIsNamedByTheRetraceItEndsAt) {
  std::vector<uint8_t> screen(screen_bytes, 1);
  FlashMeter meter;
  for (uint64_t frame = 1; frame <= 700; ++frame) {
    bool flashing = frame > 300 && frame <= 370 && (frame / 7) % 2 == 1;
    meter.add(frame, screen.data(),
              flashing ? two_colours(black, black) : two_colours(black, white));
  }
  EXPECT_EQ(meter.report().frames, 700u);
  EXPECT_EQ(meter.report().general.flashes, 5);
  EXPECT_GT(meter.report().general.frame, 300u);
  EXPECT_LE(meter.report().general.frame, 371u + 70);
}

}  // namespace
}  // namespace flashes
