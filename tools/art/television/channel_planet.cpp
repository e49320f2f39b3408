// Channel picture: the whole world from orbit, a round globe framed in the middle of the screen,
// lit from the lower left and a little in front, so that most of the disc is in daylight and only
// a thin night crescent turns away at its upper right. The ocean shades smoothly from a sunlit
// blue, with the sun's glitter on it, to the deep of the night side; green and ochre land with
// ragged coasts and a relief of its own, ice on the poles, long cloud streaks that follow the
// globe's curve, and a rim of air all round the limb, widest where the sun grazes it. Every
// surface shades step by step in its own ramp, no dither. The typewriter's lines stand over the
// globe's upper three quarters: there each ramp stops at the step whose light still leaves the
// white letters 3:1, and below the lines the sunlit lower left rises to full light; stars stand
// only below the lines, where no point can read as a full stop between two words.
#include <algorithm>
#include <array>
#include <cmath>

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
// From the lower left and well in front, so the day covers most of the disc: screen y grows
// down, z towards the viewer.
const Vec3 sun = art::normalize({-0.5, 0.32, 0.8});
// Where the sun's glitter on the sea points: halfway between the sun and the viewer.
const Vec3 glitter = art::normalize(sun + Vec3{0.0, 0.0, 1.0});

// The rows the typewriter's lines reach on this channel; below them the picture comes to full
// light over a few rows.
constexpr int text_rows = 86;
constexpr int full_light_row = 97;

// The globe: round on the 4:3 screen (its radius in pixel widths), a few pixels clear of the
// glass's rounded corners at the top and bottom.
constexpr double world_x = 82.0, world_y = 55.0, world_radius = 57.0;
constexpr double moon_x = 144.0, moon_y = 97.0, moon_radius = 6.0;
// How far the glow of air reaches beyond the limb, and into the disc, in pixels.
constexpr double glow_outside = 4.5, glow_inside = 3.5;

// What a pixel shows; each shades in its own ramp.
enum Surface { space, ocean, forest, desert, ice, cloud, air, moon_face, surfaces };

struct Ramp {
  art::IndexSet steps;  // dark to light
  size_t text_top;      // the lightest step allowed under the lines
};

// The text-safe tops are the steps of 3:1 or more against the letters' ice white.
std::array<Ramp, surfaces> pick_ramps() {
  std::array<Ramp, surfaces> r;
  r[space] = {{0}, 0};
  r[ocean] = {art::join({{128}, art::ramp(223, 236)}), 9};                   // .. 231
  r[forest] = {art::join({{128}, art::ramp(106, 116)}), 6};                  // .. 111
  r[desert] = {art::join({{128}, art::ramp(118, 127)}), 6};                  // .. 123
  r[ice] = {art::join({{128}, art::ramp(75, 89)}), 7};                       // .. 81
  r[cloud] = {art::join({{128}, art::ramp(75, 89)}), 7};                     // .. 81
  r[air] = {art::join({{0}, art::ramp(224, 232), art::ramp(219, 222)}), 8};  // .. 231
  r[moon_face] = {art::join({{0}, art::ramp(75, 89)}), 14};
  return r;
}

struct Shade {
  Surface surface = space;
  float level = 0.0f;  // 0..1 along the surface's ramp
};

float smoothstep(double from, double to, double x) {
  const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
  return static_cast<float>(t * t * (3.0 - 2.0 * t));
}

// Cloud cover at a point of the unit sphere, 0 where the sky is clear: streaks drawn out along
// the parallels and bent by a slow swirl, so that they run round the globe.
float cloud_cover(double lon, double lat) {
  const float u = static_cast<float>(lon / pi * 3.0), v = static_cast<float>(lat / pi * 3.0);
  const float swirl = art::turned_fractal_noise(u * 1.1f + 5.0f, v * 1.1f, 35, 3, noise_lattice);
  const float bent = v + 0.5f * (swirl - 0.5f);
  const float streak =
      art::turned_fractal_noise(u * 0.8f + 3.0f, bent * 4.5f, 33, 4, noise_lattice);
  return smoothstep(0.55, 0.7, streak);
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

// The ground under the clouds at a point of the turned unit sphere: land where a fractal height
// stands above the sea, desert in the dry belts, ice towards the poles, each with a relief that
// lifts or sinks its light a little.
Shade ground(const Vec3& p) {
  const float latitude =
      static_cast<float>(std::abs(std::asin(std::clamp(p.y, -1.0, 1.0))) / (pi / 2));
  const float height = sphere_noise(p, 2.2, 21, 6);
  const float relief = sphere_noise(p, 9.0, 23, 4);
  if (latitude > 0.8f + 0.12f * (relief - 0.5f)) {
    return {ice, 0.92f + 0.1f * (relief - 0.5f)};
  }
  constexpr float coast = 0.54f;
  if (height < coast) {
    // The shelf round each coast a little lighter than the deep sea, and slow swells of depth
    // that keep the sea's light steps from running round the globe as even rings.
    const float depth = sphere_noise(p, 4.0, 24, 3);
    return {ocean, 0.76f + 0.14f * smoothstep(coast - 0.05, coast, height) + 0.1f * (depth - 0.5f)};
  }
  const float dry = sphere_noise(p, 3.5, 22, 6);
  const bool desert_here = dry + 0.7f * std::max(0.0f, 0.3f - std::abs(latitude - 0.3f)) > 0.6f;
  // Higher ground is a little lighter, and the relief's slopes catch or lose the light.
  const float lift = 0.15f * smoothstep(coast, coast + 0.2, height) + 0.34f * (relief - 0.5f);
  return {desert_here ? desert : forest, 0.82f + lift};
}

// The globe at (dx, dy) from its centre, in radii; `r` is the distance from the centre.
Shade world_at(double dx, double dy) {
  const double r = std::hypot(dx, dy);
  // How much the sun lights the air at this bearing: full on the lit limb, a faint rim round
  // the night side.
  const double facing = r > 0 ? (dx * sun.x + dy * sun.y) / (r * std::hypot(sun.x, sun.y)) : 0.0;
  const double air_light = 0.2 + 0.8 * smoothstep(-0.6, 0.7, facing);
  if (r >= 1.0) {
    const double out = (r - 1.0) * world_radius / glow_outside;
    if (out >= 1.0) {
      return {space, 0.0f};
    }
    return {air, static_cast<float>(air_light * std::pow(1.0 - out, 1.4) * 0.85)};
  }
  const Vec3 n = {dx, dy, std::sqrt(1.0 - r * r)};
  // Tilt the axis sideways and lean its lower end towards the viewer, so that the southern ice
  // shows below the lines, and turn the world so an ocean and two continents face the camera.
  const double tilt = 0.4, lean = 0.45, turn = 0.9;
  const Vec3 side = {n.x * std::cos(tilt) - n.y * std::sin(tilt),
                     n.x * std::sin(tilt) + n.y * std::cos(tilt), n.z};
  const Vec3 q = {side.x, side.y * std::cos(lean) + side.z * std::sin(lean),
                  side.z * std::cos(lean) - side.y * std::sin(lean)};
  const Vec3 p = {q.x * std::cos(turn) + q.z * std::sin(turn), q.y,
                  q.z * std::cos(turn) - q.x * std::sin(turn)};
  const double lon = std::atan2(p.x, p.z), lat = std::asin(std::clamp(p.y, -1.0, 1.0));
  const double light = dot(n, sun);
  // A soft dusk, then the day brightening all the way to where the sun stands overhead; the
  // night side keeps a trace of earthshine.
  const double day = 0.07 + 0.93 * std::pow(smoothstep(-0.15, 1.0, light), 0.7);

  // The limb: the air, seen edge-on, hazes over the ground, brightest on the sunlit side.
  const double in = (1.0 - r) * world_radius / glow_inside;
  if (in < 1.0) {
    const double haze = air_light * (0.45 + 0.5 * (1.0 - in)) * std::sqrt(day);
    if (haze > 0.3) {
      return {air, static_cast<float>(haze)};
    }
  }

  const float cover = cloud_cover(lon, lat);
  if (cover > 0.45f) {
    // Thick cores bright, thin edges a step or two greyer.
    const double body = 0.72 + 0.28 * (cover - 0.45) / 0.55;
    return {cloud, static_cast<float>(std::clamp(day * body, 0.0, 1.0))};
  }
  Shade s = ground(p);
  // Round each cloud a veil too thin to hide the ground pales it a few steps in its own ramp, so
  // the clouds fade out over the sea and land instead of ending in a hard grey edge.
  const double veil = 0.22 * smoothstep(0.08, 0.45, cover);
  double level = day * std::min(1.0, s.level + veil);
  if (s.surface == ocean) {
    // The sun's glitter: a broad soft sheen where the sea mirrors it.
    level += 0.2 * std::pow(std::max(0.0, dot(n, glitter)), 12.0);
  }
  s.level = static_cast<float>(std::clamp(level, 0.0, 1.0));
  return s;
}

// The moon: a small disc lit from the same side as the world.
Shade moon_at(double dx, double dy) {
  const double r2 = dx * dx + dy * dy;
  if (r2 >= 1.0) {
    return {space, 0.0f};
  }
  const Vec3 n = {dx, dy, std::sqrt(1.0 - r2)};
  const double light = smoothstep(-0.1, 0.5, dot(n, sun));
  return {moon_face, static_cast<float>(std::clamp(0.08 + 0.8 * light, 0.0, 1.0))};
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

// How much of a ramp's light above its text-safe top a row may show: none among the lines, all
// below them, a smooth rise between.
float headroom(int row) {
  return smoothstep(text_rows, full_light_row, row);
}

uint8_t ramp_colour(const Ramp& ramp, float level, int row) {
  if (ramp.steps.size() < 2) {
    return ramp.steps.front();
  }
  const float top = static_cast<float>(ramp.text_top) / static_cast<float>(ramp.steps.size() - 1);
  const float reach = top + (1.0f - top) * headroom(row);
  return art::path_step(ramp.steps, level * reach);
}

// Stars wherever the sky is black and clear of the glow, on a loose grid so that no two touch,
// in three brightnesses; none among the lines of text, and none in the black frame of space that
// runs round the globe at the screen's edges.
void add_stars(art::IndexedPicture& picture) {
  const int cell = 6;
  for (int cy = text_rows; cy < picture.height; cy += cell) {
    for (int cx = 0; cx < picture.width; cx += cell) {
      if (art::hash01(cx, cy, 6, noise_lattice) > 0.3) {
        continue;
      }
      const int x = cx + static_cast<int>(art::hash01(cx, cy, 7, noise_lattice) * (cell - 2)) + 1;
      const int y = cy + static_cast<int>(art::hash01(cx, cy, 8, noise_lattice) * (cell - 2)) + 1;
      if (x < 3 || y <= text_rows + 1 || x >= picture.width - 3 || y >= picture.height - 3) {
        continue;
      }
      bool clear = true;
      for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
          const int px = x + dx, py = y + dy;
          clear = clear && (px < 0 || py < 0 || px >= picture.width || py >= picture.height ||
                            picture.at(px, py) == 0);
        }
      }
      if (!clear) {
        continue;
      }
      const double b = art::hash01(cx, cy, 9, noise_lattice);
      picture.at(x, y) = static_cast<uint8_t>(b > 0.65 ? 84 : (b > 0.3 ? 80 : 78));
    }
  }
}

}  // namespace

art::IndexedPicture paint_planet(const art::ArtPalette&) {
  const std::array<Ramp, surfaces> ramps = pick_ramps();
  art::IndexedPicture picture(channel_width, channel_height);
  for (int y = 0; y < channel_height; ++y) {
    for (int x = 0; x < channel_width; ++x) {
      const Shade s = shade_at(x, y);
      picture.at(x, y) = ramp_colour(ramps[s.surface], s.level, y);
    }
  }
  add_stars(picture);
  return picture;
}

}  // namespace television_art
