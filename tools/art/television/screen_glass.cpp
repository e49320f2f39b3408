/*
 * Lays the look of a tube's front over a finished picture, working on palette indices alone.
 * on_glass visits each pixel once: the rounded corners are blanked first, and elsewhere two
 * diagonal streaks move a pixel to a lighter neighbouring index. That step depends on the palette
 * keeping similar shades side by side, and it is dropped where it would leave the channels'
 * permitted colours.
 */
#include "screen_glass.h"

#include <algorithm>
#include <cmath>

#include "channel_colours.h"
#include "tools/art/common/colour_sets.h"
#include "tools/art/common/dither.h"

namespace television_art {

namespace {

// Radius of the rounded corners, in pixel widths (rows are 1.2 times taller).
constexpr double corner_radius = 5.0;
// Neighbouring indices farther apart than this belong to different ramps.
constexpr float same_ramp_distance = 140.0f;

bool in_rounded_corner(int x, int y, int width, int height) {
  // Away from the corners the centre follows the pixel, so that axis adds nothing and straight
  // edges stay whole. At (0, 0) the offsets are -0.9 and -0.88, whose squares sum to about 1.58,
  // so the pixel is cut.
  const double cx = x < corner_radius
                        ? corner_radius
                        : (x >= width - corner_radius ? width - corner_radius : x + 0.5);
  const double ry = corner_radius / 1.2;
  const double cy = y < ry ? ry : (y >= height - ry ? height - ry : y + 0.5);
  const double dx = (x + 0.5 - cx) / corner_radius, dy = (y + 0.5 - cy) / ry;
  return dx * dx + dy * dy > 1.0;
}

// The sheen: two soft diagonal streaks across the lower right corner.
bool in_sheen(int x, int y, int width, int height) {
  // On the bottom row the height term is 1.2, so the wide streak covers the pixels where width - x
  // runs from 13 to 20.
  const double along = (width - x) + (height - y) * 1.2;  // distance from the corner, diagonally
  return (along > 14.0 && along < 22.0) || (along > 26.0 && along < 29.0);
}

}  // namespace

// Both neighbours are tried because a ramp may brighten in either direction; with no lighter one
// the index comes back unchanged.
uint8_t lighter_step(const art::ArtPalette& palette, uint8_t index) {
  const art::Rgb own = palette.colour(index);
  uint8_t best = index;
  for (int neighbour : {index - 1, index + 1}) {
    if (neighbour < 0 || neighbour > 255 || !palette.defined[static_cast<size_t>(neighbour)] ||
        art::is_reserved_colour(neighbour)) {
      continue;
    }
    const art::Rgb c = palette.colour(neighbour);
    // Closeness is measured from the starting colour but brightness against the best so far, so
    // the lighter of two suitable neighbours wins.
    if (art::colour_distance(own, c) < same_ramp_distance &&
        art::luma(c) > art::luma(palette.colour(best))) {
      best = static_cast<uint8_t>(neighbour);
    }
  }
  return best;
}

art::IndexedPicture on_glass(art::IndexedPicture picture, const art::ArtPalette& palette) {
  const art::IndexSet allowed = channel_colours();
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      uint8_t& p = picture.at(x, y);
      if (in_rounded_corner(x, y, picture.width, picture.height)) {
        // Corners take index 0 whatever the permitted set holds, and being tested first they never
        // receive sheen.
        p = 0;
      } else if (in_sheen(x, y, picture.width, picture.height)) {
        const uint8_t lighter = lighter_step(palette, p);
        if (std::find(allowed.begin(), allowed.end(), lighter) != allowed.end()) {
          p = lighter;
        }
      }
    }
  }
  return picture;
}

}  // namespace television_art
