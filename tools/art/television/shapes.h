// Signed distances to the simple shapes the set is built from, in pixels: negative inside,
// positive outside, so edges, bevels and soft shadows all come from one number.
#pragma once

#include <algorithm>
#include <cmath>

namespace television_art {

struct Box {
  double x0, y0, x1, y1;  // edges: columns x0..x1, rows y0..y1, as real coordinates
  double corner;          // radius of the rounded corners
};

inline double box_distance(const Box& b, double x, double y) {
  double cx = (b.x0 + b.x1) * 0.5, cy = (b.y0 + b.y1) * 0.5;
  double hx = (b.x1 - b.x0) * 0.5 - b.corner, hy = (b.y1 - b.y0) * 0.5 - b.corner;
  double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
  double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - b.corner;
}

// The outward direction of a box's edge at (x, y), from the distance's slope.
inline void box_normal(const Box& b, double x, double y, double* nx, double* ny) {
  const double e = 0.5;
  double gx = box_distance(b, x + e, y) - box_distance(b, x - e, y);
  double gy = box_distance(b, x, y + e) - box_distance(b, x, y - e);
  double l = std::hypot(gx, gy);
  *nx = l > 0 ? gx / l : 0.0;
  *ny = l > 0 ? gy / l : 0.0;
}

}  // namespace television_art
