/*
 * Checks that signed_distance is negative inside a polygon, zero on its edge and positive outside,
 * and that distance_slope points the way the distance grows.
 */
#include "tools/art/common/shape2d.h"

#include <gtest/gtest.h>

namespace art {
namespace {

TEST(Shape2d, SignedDistanceToASquare) {
  const Polygon square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    Point p;
    double expected;
  };
  // Beyond a corner the distance runs to the corner itself: {13, 14} is 3 and 4 away from {10,
  // 10}, hence 5.
  const Case cases[] = {
      {{5, 5}, -5}, {{1, 5}, -1},  {{5, 9.5}, -0.5}, {{12, 5}, 2},
      {{5, -3}, 3}, {{13, 14}, 5}, {{10, 5}, 0},     {{-1, -1}, 1.41421356},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(signed_distance(square, c.p), c.expected, 1e-6) << c.p.x << "," << c.p.y;
  }
}

TEST(Shape2d, SlopePointsOutward) {
  const Polygon triangle = {{0, 0}, {20, 0}, {10, 20}};
  // The point is inside, 1 from the edge along y = 0, so the distance grows towards smaller y.
  const Point below_top_edge = distance_slope(triangle, {10, 1});
  EXPECT_NEAR(below_top_edge.x, 0, 1e-6);
  EXPECT_NEAR(below_top_edge.y, -1, 1e-6);
  const Point outside_left = distance_slope(triangle, {-5, -0.5});
  EXPECT_LT(outside_left.x, 0);
}

}  // namespace
}  // namespace art
