/*
 * Rounds a finished picture's four corners by setting the pixels beyond them to index 0, leaving
 * all others as painted.
 */
#include "screen_glass.h"

namespace television_art {

namespace {

// Radius of the rounded corners, in pixel widths (rows are 1.2 times taller).
constexpr double corner_radius = 5.0;

bool in_rounded_corner(int x, int y, int width, int height) {
  const double cx = x < corner_radius
                        ? corner_radius
                        : (x >= width - corner_radius ? width - corner_radius : x + 0.5);
  const double ry = corner_radius / 1.2;
  const double cy = y < ry ? ry : (y >= height - ry ? height - ry : y + 0.5);
  const double dx = (x + 0.5 - cx) / corner_radius, dy = (y + 0.5 - cy) / ry;
  // Between the corners dx or dy is 0, so straight edges stay whole. Pixel (0, 0) gives 0.81 +
  // 0.77 and is cut; (1, 1) gives 0.49 + 0.41 and stays.
  return dx * dx + dy * dy > 1.0;
}

}  // namespace

art::IndexedPicture on_glass(art::IndexedPicture picture) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (in_rounded_corner(x, y, picture.width, picture.height)) {
        picture.at(x, y) = 0;
      }
    }
  }
  return picture;
}

}  // namespace television_art
