// Flat shapes for drawing emblems and silhouettes: polygons measured by signed distance
// (negative inside), so that a renderer can anti-alias edges and shade bevels from the distance
// and its slope.
#pragma once

#include <vector>

namespace art {

struct Point {
  double x = 0, y = 0;
};

using Polygon = std::vector<Point>;  // vertices in order; closed from the last back to the first

// Signed distance from p to the polygon's outline: negative inside, positive outside.
double signed_distance(const Polygon& polygon, Point p);

// The unit direction in which the signed distance grows fastest at p (outward at an edge), from
// central differences of step h.
Point distance_slope(const Polygon& polygon, Point p, double h = 0.25);

}  // namespace art
