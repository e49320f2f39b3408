#include "tools/art/opening_finale/logo_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/common/colour.h"
#include "tools/art/common/colour_sets.h"
#include "tools/art/common/dither.h"
#include "tools/art/common/noise.h"
#include "tools/art/common/shape2d.h"
#include "tools/content/content_layout.h"

namespace art {

namespace {

constexpr double centre_x = 31.0;  // the middle of drawable columns 7-54
constexpr double shield_top = 13.0, shield_shoulder = 29.0, shield_point = 54.6;
constexpr double shield_half_width = 21.5;
constexpr double rim_width = 3.6;
constexpr double bevel_width = 2.4;

// The heater shield: straight sides down to the shoulder, then a curve closing to a point.
Polygon shield_outline() {
  Polygon right;
  right.push_back({centre_x + shield_half_width, shield_top});
  constexpr int steps = 40;
  for (int i = 0; i <= steps; ++i) {
    const double s = static_cast<double>(i) / steps;
    const double y = shield_shoulder + (shield_point - shield_shoulder) * s;
    right.push_back({centre_x + shield_half_width * (1.0 - std::pow(s, 1.7)), y});
  }
  Polygon outline = right;
  for (auto it = right.rbegin(); it != right.rend(); ++it) {
    if (it->x > centre_x + 1e-9) {
      outline.push_back({2 * centre_x - it->x, it->y});
    }
  }
  return outline;
}

// A bold "V" with a flat foot, its arms cut square at the top.
Polygon monogram_v() {
  return {{centre_x - 16.5, 17.5}, {centre_x - 6.8, 17.5},  {centre_x, 37.5},
          {centre_x + 6.8, 17.5},  {centre_x + 16.5, 17.5}, {centre_x + 3.2, 47.0},
          {centre_x - 3.2, 47.0}};
}

struct Tongue {
  double x, height, half_width, curl;
};
// Flames over the shield's top edge, tallest in the middle; heights in rows above the edge.
constexpr Tongue tongues[] = {
    {centre_x + 0.5, 14.0, 5.0, 1.4}, {centre_x - 8.0, 11.5, 4.4, -1.6},
    {centre_x + 9.0, 10.5, 4.2, 1.7}, {centre_x - 15.0, 8.5, 3.6, -1.3},
    {centre_x + 15.5, 7.5, 3.6, 1.4}, {centre_x - 20.0, 5.0, 2.6, -0.9},
    {centre_x + 20.5, 4.5, 2.4, 0.9},
};

// The logo's colours from dark to light and the fire they make: 0 is black, 1 white-yellow heat.
struct FireScale {
  std::vector<Rgb> stops;
  Rgb at(double t) const {
    t = std::clamp(t, 0.0, 1.0) * static_cast<double>(stops.size() - 1);
    const size_t s = std::min(static_cast<size_t>(t), stops.size() - 2);
    return mix(stops[s], stops[s + 1], static_cast<float>(t - static_cast<double>(s)));
  }
};

// Heat of the flames at (x, y), 0 where there is no flame.
double flame_heat(double x, double y) {
  const double above = shield_top + 1.0 - y;  // rows above the shield's edge
  if (above <= 0) {
    return 0;
  }
  // A low bed of fire along the whole edge joins the tongues, so they read as one blaze.
  const double bed_height = 2.2 + 1.2 * value_noise(x * 0.4, 0.0, 11u);
  const bool over_edge = std::abs(x - centre_x) < shield_half_width - 0.5;
  double heat = over_edge && above < bed_height ? 0.8 - 0.4 * above / bed_height : 0.0;
  for (const Tongue& t : tongues) {
    const double u = above / t.height;  // 0 at the base, 1 at the tip
    if (u >= 1) {
      continue;
    }
    // Each tongue sways one way low down and curls back near its tip.
    const double axis = t.x + t.curl * std::sin(u * 3.6) * (0.4 + u);
    const double wobble = (value_noise(x * 0.3, y * 0.45, 7u) - 0.5) * 1.6 * u;
    // Teardrop: widest a quarter of the way up, drawn to a fine point.
    const double reach =
        t.half_width * std::pow(1.0 - u, 0.85) * (0.7 + 0.9 * std::sqrt(u)) * (1.0 - 0.25 * u);
    const double across = std::abs(x + wobble - axis) / std::max(reach, 1e-6);
    if (across >= 1) {
      continue;
    }
    // Hottest low down and along the axis, cooling to red at the tips and edges.
    heat = std::max(heat, (1.0 - u) * 0.8 + 0.3 * (1.0 - across * across) - 0.12 * u);
  }
  return std::clamp(heat, 0.0, 1.0);
}

Rgb shade_sample(double x, double y, const Polygon& shield, const Polygon& v, const FireScale& fire,
                 const FireScale& gold) {
  const Point p{x, y};
  const Point light{-0.55, -0.835};  // from the upper left

  const double dv = signed_distance(v, p);
  if (dv < 0) {
    const Point g = distance_slope(v, p);
    if (-dv < bevel_width) {
      // The chamfer faces outward: bright where it faces the light, deep red where it turns away.
      const double facing = -(g.x * light.x + g.y * light.y);
      const double lit = std::clamp(0.62 - 0.5 * facing, 0.0, 1.0);
      return fire.at(0.35 + 0.65 * lit);
    }
    // The face: white-hot at the foot, cooling to orange at the arms' tops.
    const double t = (y - 17.5) / (47.0 - 17.5);
    const double flicker = (fractal_noise(x * 0.3, y * 0.22, 3u, 3) - 0.5) * 0.16;
    return fire.at(0.62 + 0.34 * t + flicker);
  }
  if (dv < 1.15) {
    return {0, 0, 0};  // a black keyline lifts the V off the field
  }

  const double ds = signed_distance(shield, p);
  if (ds < 0) {
    if (-ds < rim_width) {
      // A rounded gold rim: the outer half turns outward, the inner half inward.
      const Point g = distance_slope(shield, p);
      const double across = -ds / rim_width;
      const double tilt = std::cos(across * 3.14159265);
      const double facing = -(g.x * light.x + g.y * light.y) * tilt;
      const double lit = std::clamp(0.55 + 0.5 * facing, 0.0, 1.0);
      return gold.at(lit);
    }
    if (-ds < rim_width + 0.9) {
      return {0, 0, 0};
    }
    // The field: ember red under the flames, dying to black toward the point.
    const double t = std::clamp((y - shield_top) / (shield_point - shield_top), 0.0, 1.0);
    const double glow = std::exp(-dv / 4.0) * 0.1;
    return fire.at(std::clamp(0.2 - 0.14 * t + glow, 0.0, 1.0)) *
           static_cast<float>(std::clamp(1.2 - t, 0.0, 1.0));
  }
  const double heat = flame_heat(x, y);
  if (heat > 0 && ds > 0.9) {
    return fire.at(0.12 + 0.88 * heat);
  }
  return {0, 0, 0};
}

}  // namespace

IndexedPicture render_logo(const ArtPalette& palette) {
  // The listed colours from dark to light; 73, the greenish yellow, sits beside 59.
  const IndexSet logo_colours = {0, 46, 42, 39, 62, 60, 59, 73, 72};
  FireScale fire;
  for (uint8_t i : IndexSet{0, 46, 42, 39, 62, 60, 59, 72}) {
    fire.stops.push_back(palette.colour(i));
  }
  FireScale gold;
  for (uint8_t i : IndexSet{46, 39, 62, 60, 59, 72}) {
    gold.stops.push_back(palette.colour(i));
  }
  const Polygon shield = shield_outline();
  const Polygon v = monogram_v();

  constexpr int samples = 4;  // per side, per pixel
  RgbImage image(logo_width, logo_rows);
  for (int y = 0; y < logo_rows; ++y) {
    for (int x = 0; x < logo_width; ++x) {
      Rgb sum;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          sum = sum + shade_sample(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples, shield, v,
                                   fire, gold);
        }
      }
      image.at(x, y) = sum * (1.0f / (samples * samples));
    }
  }

  MapOptions options;
  options.dither = Dither::ordered;
  options.ordered_spread = 4.0f;
  IndexedPicture picture(logo_width, logo_rows);
  picture.pixels = map_image(image, logo_colours, palette, options);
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
