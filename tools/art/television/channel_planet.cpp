// Channel picture: the world seen from low orbit, its horizon a wide arc across the bottom of the
// screen under a black sky, the moon rising in the corner beside it. The typewriter's greetings
// fill the upper four fifths with up to twelve lines, so the sky there is black space with only
// the faintest stars, and all the light lies below the lines: the curve of sea, land and cloud,
// foreshortened as the ground runs away to the horizon, and a thin cyan rim of air along it. The
// sun stands low on the left, so the day fades across the arc into a terminator and the night
// side beyond it, where the moon hangs lit from the same side. The sea and the land shade in
// their ramps with an ordered dither, so their light runs without steps; clouds are grey swirls
// that thin out at their edges through the same interleaving of rows.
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

// Low on the left and a little in front: screen y grows down, z towards the viewer. The arc's
// ground faces mostly up, so a sun this low puts the terminator across its right third.
const Vec3 sun = art::normalize({-1.0, -0.25, 0.15});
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
// How far the air's rim reaches above the horizon, and into the disc, in pixels.
constexpr double glow_outside = 2.5, glow_inside = 1.5;
// The moon fills the rows between the lines and the frame's foot, clear of the world's limb.
constexpr double moon_x = 139.0, moon_y = 97.5, moon_radius = 14.0;

// The colours each surface shades through, dark to light.
struct Ramps {
  art::IndexSet ocean = art::join({{0}, art::ramp(223, 238)});
  art::IndexSet forest = art::join({{0, 106}, art::ramp(107, 116)});
  art::IndexSet desert = art::join({{0, 118}, art::ramp(119, 127)});
  art::IndexSet grey = art::join({{0}, art::ramp(74, 89), {250}});
  art::IndexSet air = art::join({{0}, art::ramp(207, 222)});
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

// The world's surface normal under the centre of pixel (x, y), the viewer looking along -z.
Vec3 surface_at(double x, double y) {
  const double dx = (x + 0.5 - world_x) / world_radius;
  const double dy = (y + 0.5 - world_y) * pixel_aspect / world_radius;
  return {dx, dy, std::sqrt(std::max(0.0, 1.0 - dx * dx - dy * dy))};
}

// Seas, coasts and a continent's edge turned to face the camera at the horizon.
Vec3 turned(const Vec3& n) {
  const double turn = 0.7, roll = 1.1;
  const Vec3 a = {n.x * std::cos(turn) + n.z * std::sin(turn), n.y,
                  n.z * std::cos(turn) - n.x * std::sin(turn)};
  return {a.x, a.y * std::cos(roll) - a.z * std::sin(roll),
          a.y * std::sin(roll) + a.z * std::cos(roll)};
}

// Cloud over a point of the surface, 0 where the sky is clear: a fractal noise wound into
// swirls round a few storms, each turning its neighbourhood the more the nearer it lies, and
// thinned by a finer noise so the bands break up into curls rather than slabs. The storms sit
// where the ground shows, given by the pixel over each eye; the arc's foreshortening flattens
// them into the long ellipses a storm makes seen low over the horizon.
float cloud_cover(const Vec3& n) {
  struct Storm {
    double x, y;  // the eye, in pixels
    double reach, turn;
  };
  constexpr std::array<Storm, 3> storms = {{
      {22.0, 101.0, 0.16, 4.5},
      {70.0, 96.0, 0.14, -4.0},
      {108.0, 104.0, 0.15, 4.0},
  }};
  Vec3 q = n;
  for (const Storm& storm : storms) {
    // Turn q about the eye's normal by an angle that dies away with the distance from it.
    const Vec3 k = surface_at(storm.x, storm.y);
    const double d = std::sqrt(std::max(0.0, 2.0 - 2.0 * dot(q, k)));
    const double angle = storm.turn * std::exp(-(d * d) / (storm.reach * storm.reach));
    const double c = std::cos(angle), sn = std::sin(angle);
    const Vec3 kxq = {k.y * q.z - k.z * q.y, k.z * q.x - k.x * q.z, k.x * q.y - k.y * q.x};
    q = q * c + kxq * sn + k * (dot(k, q) * (1.0 - c));
  }
  const Vec3 p = turned(q);
  const float body = sphere_noise(p, 8.0, 33, 5);
  const float curls = sphere_noise(p, 26.0, 34, 3);
  return smoothstep(0.54, 0.72, body + 0.25 * (curls - 0.5));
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
// The threshold a row compares a level against.
float row_threshold(int y) {
  constexpr std::array<float, 4> rows = {0.125f, 0.625f, 0.375f, 0.875f};
  return rows[static_cast<size_t>(y) % rows.size()];
}

// A level of the ramp at row y.
uint8_t dithered(const art::IndexSet& ramp, double level, int, int y) {
  return art::ramp_step(ramp, static_cast<float>(std::clamp(level, 0.0, 1.0)), row_threshold(y));
}

// The world at pixel (x, y), or space (0).
uint8_t world_pixel(const Ramps& ramps, int x, int y) {
  const double dx = (x + 0.5 - world_x) / world_radius;
  const double dy = (y + 0.5 - world_y) * pixel_aspect / world_radius;
  const double r = std::hypot(dx, dy);
  // The air is lit where the sun stands over its edge of the world: the rim runs bright cyan on
  // the day side and dims to a deep teal past the terminator, so the night's limb still reads.
  const double rim_light = [&] {
    const double facing = (dx * sun.x + dy * sun.y) / r;
    return 0.3 + 0.7 * smoothstep(-0.05, 0.3, facing);
  }();
  if (r >= 1.0) {
    const double out = (r - 1.0) * world_radius / glow_outside;
    if (out >= 1.0) {
      return 0;
    }
    return art::ramp_step(ramps.air, static_cast<float>(rim_light * (0.95 - 0.55 * out)), 0.5f);
  }
  const Vec3 n = {dx, dy, std::sqrt(1.0 - r * r)};
  const double light = dot(n, sun);
  // The limb: the air, seen edge-on, hazes over the ground.
  const double in = (1.0 - r) * world_radius / glow_inside;
  if (in < 1.0) {
    return art::ramp_step(ramps.air, static_cast<float>(rim_light * (0.75 - 0.25 * in)), 0.5f);
  }
  const Vec3 p = turned(n);
  // Full day towards the left, a twilight a few pixels wide at the terminator, and the night
  // side a shade above black so the ground's shapes just show.
  const double day = 0.12 + 0.88 * std::pow(smoothstep(-0.05, 0.35, light), 0.7);

  const float cover = cloud_cover(n);
  // A cloud's core is solid grey; towards its edges it thins through whole rows of cloud and
  // ground in turn, so the ground shows between its curls and no lone speck stands in the sea.
  if (cover > 0.1 && 1.4f * cover > row_threshold(y)) {
    return dithered(ramps.grey, day * (0.86 + 0.14 * cover), x, y);
  }
  const Land land = ground(p);
  double level = day * land.level;
  const art::IndexSet* ramp = &ramps.ocean;
  switch (land.kind) {
    case Ground::ocean:
      level += 0.2 * std::pow(std::max(0.0, dot(n, glitter)), 12.0);
      break;
    case Ground::forest:
      ramp = &ramps.forest;
      break;
    case Ground::desert:
      ramp = &ramps.desert;
      break;
  }
  return dithered(*ramp, std::max(level, 0.07), x, y);
}

// The moon: lit from the same sun as the world, so its left is day and its right lies in
// shadow, lifted just off black by the earthshine so the whole disc reads against space. Its
// craters are bowls: the floor's side towards the sun in shadow, the far wall catching light,
// and a bright rim round the lit side.
uint8_t moon_pixel(const Ramps& ramps, int x, int y) {
  const double dx = (x + 0.5 - moon_x) / moon_radius;
  const double dy = (y + 0.5 - moon_y) * pixel_aspect / moon_radius;
  const double r2 = dx * dx + dy * dy;
  if (r2 >= 1.0) {
    return 0;
  }
  Vec3 n = {dx, dy, std::sqrt(1.0 - r2)};
  struct Crater {
    double x, y, r;
  };
  constexpr std::array<Crater, 7> craters = {{{-0.45, -0.2, 0.26},
                                              {-0.05, 0.35, 0.22},
                                              {0.25, -0.45, 0.18},
                                              {-0.5, 0.4, 0.15},
                                              {0.1, -0.05, 0.12},
                                              {-0.2, -0.6, 0.1},
                                              {0.45, 0.3, 0.16}}};
  double rim = 0.0;
  for (const Crater& c : craters) {
    const double cx = (dx - c.x) / c.r, cy = (dy - c.y) / c.r;
    const double d = std::hypot(cx, cy);
    if (d < 1.25) {
      // Inside, the bowl's wall tips the normal towards the centre; just outside, the raised
      // rim tips it away.
      const double tilt = d < 1.0 ? -0.55 * d : 0.35 * (1.25 - d) / 0.25;
      n = art::normalize(n + Vec3{cx, cy, 0.0} * (tilt / (d + 1e-9)));
      rim = std::max(rim, d >= 0.9 && d < 1.1 ? 1.0 : 0.0);
    }
  }
  const double light = std::max(0.0, dot(n, sun));
  const double maria = 0.14 * (art::fractal_noise(dx * 2.5 + 4.0, dy * 2.5, 41, 3) - 0.5);
  const double level = 0.07 + 0.85 * std::pow(light, 0.8) + maria * light + 0.06 * rim * light;
  return dithered(ramps.grey, level, x, y);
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
