// Channel picture: the world seen from low orbit, its horizon a wide arc across the bottom of the
// screen under a black sky, the moon rising in the corner beside it. The typewriter's greetings
// fill the upper four fifths with up to twelve lines, so the sky there is black space with only
// the faintest stars, and all the light lies below the lines: the sunlit curve of sea, land and
// cloud, foreshortened as the ground runs away to the horizon, and the thin blue rim of air
// along it. The sun stands high at the upper left, so the day brightens from the right towards
// the left. The sea and the land shade in their ramps with an ordered dither, so their light
// runs without steps; clouds are broken white wisps over the sea.
#include <algorithm>
#include <array>
#include <cmath>

#include "channel_pictures.h"
#include "tools/art/common/colour_sets.h"
#include "tools/art/common/dither.h"
#include "tools/art/common/noise.h"
#include "tools/art/common/vec3.h"
#include "view.h"

namespace television_art {

using art::Vec3;

namespace {

// High and to the left, a little in front: screen y grows down, z towards the viewer.
const Vec3 sun = art::normalize({-0.75, -0.45, 0.5});
// Where the sun's glitter on the sea points: halfway between the sun and the viewer.
const Vec3 glitter = art::normalize(sun + Vec3{0.0, 0.0, 1.0});

// The lowest row the typewriter's lines reach on this channel (the twelfth line's last row):
// above and on it the sky is black, the stars there too faint to read as punctuation.
constexpr int text_bottom = 85;

// The world: a disc far larger than the screen, its top (the horizon) a few rows below the
// lines, its centre left of the middle so the arc falls away towards the moon's corner.
constexpr double world_x = 62.0, world_radius = 150.0;
constexpr double horizon_row = 90.0;
constexpr double world_y = horizon_row + world_radius / pixel_aspect;
// How far the air's glow reaches above the horizon, and into the disc, in pixels.
constexpr double glow_outside = 3.5, glow_inside = 2.5;
constexpr double moon_x = 140.0, moon_y = 95.5, moon_radius = 7.0;

// The colours each surface shades through, dark to light.
struct Ramps {
  art::IndexSet ocean = art::join({{0}, art::ramp(223, 238)});
  art::IndexSet forest = art::join({{0, 106}, art::ramp(107, 116)});
  art::IndexSet desert = art::join({{0, 118}, art::ramp(119, 127)});
  art::IndexSet grey = art::join({{0}, art::ramp(74, 89), {250}});
  art::IndexSet air = art::join({{0}, art::ramp(224, 232), art::ramp(219, 222)});
};

float smoothstep(double from, double to, double x) {
  return static_cast<float>(art::smoothstep(from, to, x));
}

// Noise on the sphere itself rather than on a map of it: three plane projections, each weighted
// by how squarely the surface faces its axis, so that neither the poles pinch nor the lattice's
// rows line up with the meridians.
float sphere_noise(const Vec3& p, double scale, uint32_t seed, int octaves) {
  const double wx = std::pow(std::abs(p.x), 4.0), wy = std::pow(std::abs(p.y), 4.0),
               wz = std::pow(std::abs(p.z), 4.0);
  const double s = scale;
  const double n =
      wx * art::turned_fractal_noise(p.y * s + 11.0, p.z * s, seed, octaves, noise_lattice) +
      wy * art::turned_fractal_noise(p.z * s + 23.0, p.x * s, seed, octaves, noise_lattice) +
      wz * art::turned_fractal_noise(p.x * s + 37.0, p.y * s, seed, octaves, noise_lattice);
  return static_cast<float>(n / (wx + wy + wz));
}

// Cloud at a point of the turned sphere, 0 where the sky is clear: thin wisps, the crests of a
// ridged noise drawn out along the parallels and broken up by a finer noise, so they read as
// threads and streaks over the sea rather than as slabs.
float cloud_cover(const Vec3& p) {
  const double lon = std::atan2(p.x, p.z), lat = std::asin(std::clamp(p.y, -1.0, 1.0));
  const double bend = 0.6 * art::value_noise(lon * 4.0, lat * 4.0, 35, noise_lattice);
  const float crest = static_cast<float>(
      art::ridged_noise(lon * 5.0 + 3.0, (lat + 0.15 * bend) * 24.0, 33, 4, noise_lattice));
  const float broken = sphere_noise(p, 30.0, 34, 3);
  return smoothstep(0.72, 0.9, crest + 0.3 * (broken - 0.5));
}

enum class Ground { ocean, forest, desert };

struct Land {
  Ground kind;
  float level;  // 0..1 in its ramp before the light
};

// The ground at a point of the turned sphere: land where a fractal height stands above the
// sea, desert in its dry stretches, each with a relief that lifts or sinks its light.
Land ground(const Vec3& p) {
  const float height = sphere_noise(p, 7.0, 21, 6);
  const float relief = sphere_noise(p, 30.0, 23, 4);
  constexpr float coast = 0.55f;
  if (height < coast) {
    // The shelf round each coast lighter than the deep sea.
    return {Ground::ocean, 0.62f + 0.16f * smoothstep(coast - 0.04, coast, height)};
  }
  const float dry = sphere_noise(p, 9.0, 22, 5);
  const float lift = 0.18f * smoothstep(coast, coast + 0.2, height) + 0.4f * (relief - 0.5f);
  return {dry > 0.55f ? Ground::desert : Ground::forest, 0.78f + lift};
}

// A level between two steps of a ramp shown as whole rows of each, interleaved in a four-row
// pattern: the tube's scanlines blend them, and no checkerboard or lone speck sits in the sea.
uint8_t dithered(const art::IndexSet& ramp, double level, int, int y) {
  constexpr std::array<float, 4> rows = {0.125f, 0.625f, 0.375f, 0.875f};
  return art::ramp_step(ramp, static_cast<float>(std::clamp(level, 0.0, 1.0)),
                        rows[static_cast<size_t>(y) % rows.size()]);
}

// The world at pixel (x, y), or space (0).
uint8_t world_pixel(const Ramps& ramps, int x, int y) {
  const double dx = (x + 0.5 - world_x) / world_radius;
  const double dy = (y + 0.5 - world_y) * pixel_aspect / world_radius;
  const double r = std::hypot(dx, dy);
  // How much the sun lights the air at this bearing.
  const double facing = (dx * sun.x + dy * sun.y) / (r * std::hypot(sun.x, sun.y));
  const double air_light = 0.35 + 0.65 * smoothstep(0.3, 1.0, facing);
  if (r >= 1.0) {
    const double out = (r - 1.0) * world_radius / glow_outside;
    if (out >= 1.0) {
      return 0;
    }
    return art::ramp_step(ramps.air, static_cast<float>(air_light * std::pow(1.0 - out, 1.3) * 0.6),
                          0.5f);
  }
  const Vec3 n = {dx, dy, std::sqrt(1.0 - r * r)};
  // Turn the world so that seas, coasts and a continent's edge face the camera at the horizon.
  const double turn = 0.7, roll = 1.1;
  const Vec3 a = {n.x * std::cos(turn) + n.z * std::sin(turn), n.y,
                  n.z * std::cos(turn) - n.x * std::sin(turn)};
  const Vec3 p = {a.x, a.y * std::cos(roll) - a.z * std::sin(roll),
                  a.y * std::sin(roll) + a.z * std::cos(roll)};
  const double light = dot(n, sun);
  const double day = 0.1 + 0.9 * std::pow(smoothstep(-0.1, 0.9, light), 0.8);

  // The limb: the air, seen edge-on, hazes over the ground, brightest on the sunlit side.
  const double in = (1.0 - r) * world_radius / glow_inside;
  if (in < 1.0) {
    return art::ramp_step(ramps.air, static_cast<float>(air_light * (0.6 + 0.4 * (1.0 - in))),
                          0.5f);
  }
  const float cover = cloud_cover(p);
  const Land land = ground(p);
  double level = day * land.level;
  const art::IndexSet* ramp = &ramps.ocean;
  switch (land.kind) {
    case Ground::ocean:
      level += 0.18 * std::pow(std::max(0.0, dot(n, glitter)), 10.0);
      break;
    case Ground::forest:
      ramp = &ramps.forest;
      break;
    case Ground::desert:
      ramp = &ramps.desert;
      break;
  }
  // A cloud's core is white; its thin edges leave the ground showing between broken threads.
  if (cover > 0.45) {
    return dithered(ramps.grey, day * (0.8 + 0.2 * cover), x, y);
  }
  return dithered(*ramp, level, x, y);
}

// The moon: lit from the same sun as the world, so its terminator runs across its lower right;
// a few craters, each a dark floor with a lit far rim.
uint8_t moon_pixel(const Ramps& ramps, int x, int y) {
  const double dx = (x + 0.5 - moon_x) / moon_radius;
  const double dy = (y + 0.5 - moon_y) * pixel_aspect / moon_radius;
  const double r2 = dx * dx + dy * dy;
  if (r2 >= 1.0) {
    return 0;
  }
  const Vec3 n = {dx, dy, std::sqrt(1.0 - r2)};
  double light = smoothstep(-0.02, 0.3, dot(n, sun));
  struct Crater {
    double x, y, r;
  };
  constexpr std::array<Crater, 4> craters = {
      {{-0.35, -0.25, 0.28}, {0.2, 0.3, 0.22}, {0.35, -0.4, 0.17}, {-0.3, 0.45, 0.15}}};
  for (const Crater& c : craters) {
    const double d = std::hypot(dx - c.x, dy - c.y) / c.r;
    if (d < 1.0) {
      // The floor in shadow on the sun's side, the far rim catching the light.
      const double toward = ((dx - c.x) * sun.x + (dy - c.y) * sun.y) / (d * c.r + 1e-9);
      light *= d < 0.75 ? 0.72 + 0.1 * toward : 1.0 - 0.3 * toward;
    }
  }
  const double maria = 0.12 * (art::fractal_noise(dx * 3.0 + 4.0, dy * 3.0, 41, 3) - 0.5);
  return dithered(ramps.grey, 0.05 + 0.7 * light + maria, x, y);
}

// Stars where the sky is black: above the lines' last row only faint ones, which stand less than
// 1.5:1 above the black and never read as a full stop; below it a few brighter ones. On a loose
// grid so that no two touch, and clear of the world, its air and the moon.
void add_stars(art::IndexedPicture& picture) {
  const int cell = 8;
  for (int cy = 0; cy < picture.height; cy += cell) {
    for (int cx = 0; cx < picture.width; cx += cell) {
      if (art::hash01(cx, cy, 6, noise_lattice) > 0.35) {
        continue;
      }
      const int x = cx + static_cast<int>(art::hash01(cx, cy, 7, noise_lattice) * (cell - 2)) + 1;
      const int y = cy + static_cast<int>(art::hash01(cx, cy, 8, noise_lattice) * (cell - 2)) + 1;
      if (x < 3 || y < 3 || x >= picture.width - 3 || y >= picture.height - 3) {
        continue;
      }
      bool clear = true;
      for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
          clear = clear && picture.at(x + dx, y + dy) == 0;
        }
      }
      if (!clear) {
        continue;
      }
      const double b = art::hash01(cx, cy, 9, noise_lattice);
      if (y <= text_bottom + 1) {
        picture.at(x, y) = static_cast<uint8_t>(b > 0.5 ? 76 : 75);
      } else {
        picture.at(x, y) = static_cast<uint8_t>(b > 0.6 ? 86 : (b > 0.3 ? 82 : 79));
      }
    }
  }
}

}  // namespace

art::IndexedPicture paint_planet(const art::ArtPalette&) {
  const Ramps ramps;
  art::IndexedPicture picture(channel_width, channel_height);
  for (int y = 0; y < channel_height; ++y) {
    for (int x = 0; x < channel_width; ++x) {
      uint8_t p = y > text_bottom ? world_pixel(ramps, x, y) : 0;
      if (p == 0 && y > text_bottom) {
        p = moon_pixel(ramps, x, y);
      }
      picture.at(x, y) = p;
    }
  }
  add_stars(picture);
  return picture;
}

}  // namespace television_art
