#include "tools/art/common/gradient_path.h"

#include <gtest/gtest.h>

#include "tests/tools/art/test_palette.h"

namespace art {
namespace {

Gradient grey(float from, float to) {
  return [=](float t) {
    const float v = from + (to - from) * t;
    return Rgb{v, v, v};
  };
}

TEST(GradientPath, FollowsTheGradientThroughTheNearestColoursOnce) {
  const ArtPalette p = test_palette();
  const IndexSet all = {1, 2, 3, 4, 5, 6, 7, 8, 20};
  struct Case {
    const char* name;
    Gradient gradient;
    int samples;
    IndexSet expected;
  };
  const Case cases[] = {
      // Many samples a step: every step once, in the gradient's order.
      {"dark to light", grey(7, 63), 64, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"light to dark", grey(63, 7), 64, {8, 7, 6, 5, 4, 3, 2, 1}},
      // A part of the ramp only: the colours beyond it stay out.
      {"middle", grey(23, 39), 40, {3, 4, 5}},
      // Few samples skip steps rather than invent them.
      {"coarse", grey(7, 63), 3, {1, 4, 8}},
      // Back to where it started: the way down is traced too, the turn not doubled.
      {"there and back",
       [](float t) {
         const float v = 7 + 56 * (1 - std::abs(2 * t - 1));
         return Rgb{v, v, v};
       },
       65,
       {1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trace_gradient(p, all, c.gradient, c.samples), c.expected) << c.name;
  }
  // Only the set's colours: a red gradient over a grey set stays grey.
  for (uint8_t i : trace_gradient(
           p, {1, 2, 3, 4, 5, 6, 7, 8},
           [](float t) {
             return Rgb{63 * t, 0, 0};
           },
           16)) {
    EXPECT_NE(i, 20);
  }
  EXPECT_THROW(trace_gradient(p, all, grey(0, 63), 1), std::invalid_argument);
}

TEST(GradientPath, StepTakesTheNearestStepWithoutDither) {
  const IndexSet path = {10, 11, 12, 13, 14};
  struct Case {
    float level;
    uint8_t expected;
  };
  const Case cases[] = {{0.0f, 10}, {0.12f, 10}, {0.13f, 11}, {0.5f, 12},
                        {1.0f, 14}, {-0.5f, 10}, {1.5f, 14}};
  for (const Case& c : cases) {
    EXPECT_EQ(path_step(path, c.level), c.expected) << c.level;
  }
  EXPECT_THROW(path_step({}, 0.5f), std::invalid_argument);
}

}  // namespace
}  // namespace art
