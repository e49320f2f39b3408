#include "tools/art/opening_finale/logo_art.h"

#include <algorithm>
#include <cmath>

#include "tools/art/common/colour_sets.h"
#include "tools/art/common/dither.h"
#include "tools/art/common/shape2d.h"
#include "tools/content/content_layout.h"

namespace art {

namespace {

// The ripple moves every row of the logo sideways on its own, so what survives it is what each
// row says by itself: a few wide runs of colour. The mark is one bold V with arms fourteen pixels
// across, a thick dark-red keyline around it, and gold shaded by rows like polished metal, with
// a bevel that catches the light along the edges.
constexpr double centre_x = 31.0;  // the middle of drawable columns 7-54
constexpr double v_top = 4.0, v_foot = 50.0;
constexpr double bevel_width = 2.2;
constexpr double keyline_inner = 1.2, keyline_outer = 2.9;  // 42 next to the gold, 46 outside

// The listed colours as one ramp, dark red to yellow (73, the greenish yellow, stays out).
const IndexSet gold_ramp = {46, 42, 39, 62, 60, 59, 72};
// Steps of that ramp by position, for the keyline.
constexpr double level_of_46 = 0.0, level_of_42 = 1.0 / 6.0;

Polygon monogram_v() {
  return {{centre_x - 21.0, v_top}, {centre_x - 5.5, v_top},  {centre_x, 21.0},
          {centre_x + 5.5, v_top},  {centre_x + 21.0, v_top}, {centre_x + 4.0, v_foot},
          {centre_x - 4.0, v_foot}};
}

// The face's gold by row: bright at the top, darkening to a horizon line just below the middle,
// bright again under it and warming to orange at the foot.
double face_level(double y) {
  struct Stop {
    double t, level;
  };
  static const Stop stops[] = {
      {0.00, 1.00}, {0.18, 0.92}, {0.44, 0.62}, {0.52, 0.40},
      {0.56, 0.95}, {0.70, 0.88}, {1.00, 0.58},
  };
  const double t = std::clamp((y - v_top) / (v_foot - v_top), 0.0, 1.0);
  for (size_t i = 0; i + 1 < std::size(stops); ++i) {
    if (t <= stops[i + 1].t) {
      const double f = (t - stops[i].t) / (stops[i + 1].t - stops[i].t);
      return stops[i].level + (stops[i + 1].level - stops[i].level) * f;
    }
  }
  return stops[std::size(stops) - 1].level;
}

// The ramp level at (x, y), or a negative value outside the keyline.
double sample_level(const Polygon& v, double x, double y) {
  const Point p{x, y};
  const double d = signed_distance(v, p);
  if (d >= keyline_outer) {
    return -1.0;
  }
  if (d >= keyline_inner) {
    return level_of_46;
  }
  if (d >= 0) {
    return level_of_42;
  }
  if (-d < bevel_width) {
    // The bevel faces outward: lit where it faces the upper left, deep orange where it turns away.
    const Point g = distance_slope(v, p);
    const Point light{-0.6, -0.8};
    const double facing = g.x * light.x + g.y * light.y;
    return std::clamp(0.62 + 0.42 * facing, 0.34, 1.0);
  }
  return face_level(y);
}

}  // namespace

IndexedPicture render_logo(const ArtPalette& /*palette*/) {
  const Polygon v = monogram_v();
  constexpr int samples = 4;  // per side, per pixel
  IndexedPicture picture(logo_width, logo_rows);
  for (int y = 0; y < logo_rows; ++y) {
    for (int x = 0; x < logo_width; ++x) {
      double sum = 0;
      int inside = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const double level = sample_level(v, x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
          if (level >= 0) {
            sum += level;
            ++inside;
          }
        }
      }
      if (inside * 2 < samples * samples) {
        continue;  // black
      }
      picture.at(x, y) = ramp_step(gold_ramp, static_cast<float>(sum / inside), bayer8(x, y));
    }
  }
  // The ripple shifts rows sideways by up to the blank margins: they must stay black.
  for (int y = 0; y < logo_rows; ++y) {
    for (int x = 0; x < logo_width; ++x) {
      if (x < content::logo_blank_left || x >= logo_width - content::logo_blank_right) {
        picture.at(x, y) = 0;
      }
    }
  }
  return picture;
}

}  // namespace art
