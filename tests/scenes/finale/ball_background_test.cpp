// The colours the ball letters pass in front of: 0-12, 128-255 (below 13 as signed bytes) and 31.
#include "scenes/finale/ball_background.h"

#include <gtest/gtest.h>

namespace {

TEST(BallBackground, CoversTheLowTheHighAndColour31) {
  const struct {
    int colour;
    bool background;
  } cases[] = {{0, true},   {12, true},   {13, false}, {30, false}, {31, true},
               {32, false}, {127, false}, {128, true}, {200, true}, {255, true}};
  for (const auto& c : cases)
    EXPECT_EQ(ball_background.is_background[c.colour], c.background) << "colour " << c.colour;
  int count = 0;
  for (bool background : ball_background.is_background)
    count += background;
  EXPECT_EQ(count, 13 + 128 + 1);
}

}  // namespace
