// Channel picture: a world filling the lower right, lit from low on the right so that a bright
// crescent runs along its lower-right limb and the night side turns up and away into the dark
// where the typewriter's lines stand; green and ochre continents with sharp coasts on a blue
// ocean, white cloud swirls, a cyan rim of air on the lit side, and a small shaded moon low on the
// left. Every surface shades in its own ramp, step by step, no dither. The greetings fill the
// window's upper 85 rows: there the picture is dimmed as a caption's backdrop, and no star stands
// where it could read as a full stop between two words.
#include <algorithm>
#include <array>
#include <cmath>

#include "caption_shade.h"
#include "channel_pictures.h"
#include "tools/art/common/colour_sets.h"
#include "tools/art/common/gradient_path.h"
#include "tools/art/common/noise.h"
#include "tools/art/common/vec3.h"
#include "view.h"

namespace television_art {

using art::Vec3;

namespace {

constexpr double pi = 3.14159265358979;
// From low on the right and a little behind the world: screen y grows down, z towards the viewer.
const Vec3 sun = art::normalize({0.62, 0.5, 0.5});

// The rows the typewriter's lines reach on this channel, and the dimmed backdrop behind them.
constexpr int text_rows = 86;
constexpr CaptionShade planet_caption{0.55f, 70, 96};

constexpr double world_x = 104.0, world_y = 104.0, world_radius = 84.0;
constexpr double moon_x = 10.0, moon_y = 97.0, moon_radius = 7.0;

// What a pixel shows; each shades in its own ramp.
enum Surface { space, ocean, forest, desert, cloud, air, moon_face, moon_crater, surfaces };

struct Ramps {
  std::array<art::IndexSet, surfaces> of;
};

Ramps pick_ramps() {
  Ramps r;
  r.of[space] = {0};
  r.of[ocean] = art::join({art::ramp(128, 131), art::ramp(223, 234)});
  r.of[forest] = art::join({art::ramp(128, 130), art::ramp(106, 115)});
  r.of[desert] = art::join({art::ramp(128, 130), art::ramp(118, 127)});
  r.of[cloud] = art::join({art::ramp(128, 131), art::ramp(76, 89)});
  r.of[air] = art::ramp(207, 222);
  r.of[moon_face] = art::ramp(74, 87);
  r.of[moon_crater] = art::ramp(74, 84);
  return r;
}

struct Shade {
  Surface surface = space;
  float level = 0.0f;  // 0..1 along the surface's ramp
};

// Surface at a point of the unit sphere, in the world's own frame.
Surface ground(Vec3 p) {
  double lon = std::atan2(p.x, p.z), lat = std::asin(std::clamp(p.y, -1.0, 1.0));
  float u = static_cast<float>(lon / pi * 3.0), v = static_cast<float>(lat / pi * 3.0);
  float latitude = static_cast<float>(std::abs(lat) / (pi / 2));
  float swirl = art::turned_fractal_noise(u * 1.4f + 3.0f, v * 4.0f, 33, 5, noise_lattice);
  float twist = art::turned_fractal_noise(u * 3.0f + 9.0f, v * 3.0f, 34, 4, noise_lattice);
  if (swirl + 0.35f * twist > 0.8f || latitude > 0.86f) {
    return cloud;
  }
  float land = art::turned_fractal_noise(u * 2.2f + 7.0f, v * 2.2f, 21, 6, noise_lattice);
  if (land < 0.53f) {
    return ocean;
  }
  float dry = art::turned_fractal_noise(u * 4.0f, v * 4.0f, 22, 4, noise_lattice);
  return dry + 0.6f * std::max(0.0f, 0.35f - std::abs(latitude - 0.3f)) > 0.62f ? desert : forest;
}

Shade world_at(double dx, double dy) {
  const double r2 = dx * dx + dy * dy;
  if (r2 >= 1.0) {
    // Two pixels of air beyond the limb: a faint line round the night side that shows the
    // world's shape, bright where the sun grazes it.
    const double r = std::sqrt(r2);
    const double facing = (dx * sun.x + dy * sun.y) / r;
    const double thickness = 2.2 / world_radius;
    if (r < 1.0 + thickness) {
      const double glow = 0.08 + 0.92 * std::clamp(facing + 0.2, 0.0, 1.0);
      return {air, static_cast<float>(glow * (1.0 - 0.5 * (r - 1.0) / thickness))};
    }
    return {space, 0.0f};
  }
  const Vec3 n = {dx, dy, std::sqrt(1.0 - r2)};
  // Tilt the axis so the ice cap leans towards the viewer.
  const double tilt = 0.38;
  const Vec3 q = {n.x * std::cos(tilt) - n.y * std::sin(tilt),
                  n.x * std::sin(tilt) + n.y * std::cos(tilt), n.z};
  const Surface surface = ground(q);
  const double light = dot(n, sun);
  // A narrow dusk, then full day; the limb facing the sun lifts a step or two more.
  double level = std::clamp((light + 0.05) / 0.75, 0.0, 1.0);
  level = std::pow(level, 0.8) + 0.15 * std::pow(1.0 - n.z, 3.0) * (light > 0 ? 1.0 : 0.0);
  return {surface, static_cast<float>(std::clamp(level, 0.0, 1.0))};
}

// The moon, lit from the same side as the world, with three craters.
Shade moon_at(double dx, double dy) {
  const double r2 = dx * dx + dy * dy;
  if (r2 >= 1.0) {
    return {space, 0.0f};
  }
  const Vec3 n = {dx, dy, std::sqrt(1.0 - r2)};
  const double light = std::clamp((dot(n, sun) + 0.1) / 0.8, 0.0, 1.0);
  static const std::array<std::array<double, 3>, 3> craters = {
      {{-0.3, -0.35, 0.28}, {0.35, 0.1, 0.22}, {-0.1, 0.45, 0.2}}};
  for (const auto& c : craters) {
    const double cx = dx - c[0], cy = dy - c[1];
    if (cx * cx + cy * cy < c[2] * c[2]) {
      // A bowl: its rim towards the sun in shadow, the far wall catching the light.
      const double wall = (cx * sun.x + cy * sun.y) / c[2];
      return {moon_crater, static_cast<float>(light * (0.55 + 0.35 * wall))};
    }
  }
  return {moon_face, static_cast<float>(light)};
}

Shade shade_at(int x, int y) {
  const double wx = (x + 0.5 - world_x) / world_radius;
  const double wy = (y + 0.5 - world_y) * pixel_aspect / world_radius;
  Shade s = world_at(wx, wy);
  if (s.surface != space) {
    return s;
  }
  return moon_at((x + 0.5 - moon_x) / moon_radius, (y + 0.5 - moon_y) * pixel_aspect / moon_radius);
}

// Stars below the lines of text only: rare single points, a few in the warm and cool tints of
// the grey and sea ramps, and two brighter ones with short glints.
void add_stars(art::IndexedPicture& picture) {
  for (int y = text_rows; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y) != 0) {
        continue;
      }
      const double s = art::hash01(x, y, 5, noise_lattice);
      if (s > 0.988) {
        const double b = (s - 0.988) / 0.012;
        picture.at(x, y) = static_cast<uint8_t>(b > 0.6 ? 86 : (b > 0.3 ? 82 : 78));
      }
    }
  }
  const int bright[][2] = {{30, 101}, {148, 90}};
  for (const auto& b : bright) {
    picture.at(b[0], b[1]) = 250;
    for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
      uint8_t& p = picture.at(b[0] + dx, b[1] + dy);
      if (p == 0) {
        p = 82;
      }
    }
  }
}

}  // namespace

art::IndexedPicture paint_planet(const art::ArtPalette&) {
  const Ramps ramps = pick_ramps();
  art::IndexedPicture picture(channel_width, channel_height);
  for (int y = 0; y < channel_height; ++y) {
    const float keep = caption_keep(planet_caption, y);
    for (int x = 0; x < channel_width; ++x) {
      const Shade s = shade_at(x, y);
      picture.at(x, y) = art::path_step(ramps.of[s.surface], s.level * keep);
    }
  }
  add_stars(picture);
  return picture;
}

}  // namespace television_art
