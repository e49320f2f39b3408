/*
 * Measures a point against a closed polygon in one pass over its edges; the slope comes from four
 * such measurements around the point.
 */
#include "tools/art/common/shape2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace art {

double signed_distance(const Polygon& polygon, Point p) {
  double nearest = std::numeric_limits<double>::max();
  bool inside = false;
  const size_t n = polygon.size();
  // Starting j at the last vertex takes in the closing edge. An empty polygon skips the loop and
  // gives a huge positive distance.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point a = polygon[j], b = polygon[i];
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double wx = p.x - a.x, wy = p.y - a.y;
    const double length2 = ex * ex + ey * ey;
    const double t = length2 > 0 ? std::clamp((wx * ex + wy * ey) / length2, 0.0, 1.0) : 0.0;
    const double dx = wx - ex * t, dy = wy - ey * t;
    nearest = std::min(nearest, dx * dx + dy * dy);
    // Even-odd crossing test along a ray to the right of p.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ex / ey) {
      inside = !inside;
    }
  }
  const double d = std::sqrt(nearest);
  return inside ? -d : d;
}

Point distance_slope(const Polygon& polygon, Point p, double h) {
  const double gx =
      signed_distance(polygon, {p.x + h, p.y}) - signed_distance(polygon, {p.x - h, p.y});
  const double gy =
      signed_distance(polygon, {p.x, p.y + h}) - signed_distance(polygon, {p.x, p.y - h});
  const double length = std::sqrt(gx * gx + gy * gy);
  // The differences can cancel, as at the centre of a square; a zero vector then stands for no
  // direction and avoids dividing by zero.
  if (length == 0) {
    return {0, 0};
  }
  return {gx / length, gy / length};
}

}  // namespace art
