// Channel picture: a world filling the lower right, lit from the right so that a bright crescent
// runs along its right limb and the night side turns up and away into the dark where the
// typewriter's lines stand. A glow of air wraps the limb, widest and whitest where the sun grazes
// it; the day fades into night through a soft dusk; green and ochre continents shade smoothly on
// a blue ocean under long cloud streaks that follow the globe's curve; stars of three
// brightnesses stand below the text, and a half-lit moon hangs low on the left. Every surface
// shades in its own ramp, step by step, no dither. The greetings fill the window's upper 85 rows:
// there the picture is dimmed as a caption's backdrop, and no star stands where it could read as a
// full stop between two words.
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
// From the right, a little low and behind the world: screen y grows down, z towards the viewer.
const Vec3 sun = art::normalize({0.8, 0.2, 0.4});
// The moon sits far to the left of the world, so the same sun lights its right half.
const Vec3 moon_sun = art::normalize({0.95, 0.25, 0.05});

// The rows the typewriter's lines reach on this channel, and the dimmed backdrop behind them.
constexpr int text_rows = 86;
constexpr CaptionShade planet_caption{0.55f, 70, 96};
constexpr float air_keep = 0.85f;

constexpr double world_x = 108.0, world_y = 100.0, world_radius = 90.0;
constexpr double moon_x = 8.0, moon_y = 100.0, moon_radius = 5.0;
// How far the glow of air reaches beyond the limb, and into the disc, in pixels.
constexpr double glow_outside = 6.0, glow_inside = 4.0;

// What a pixel shows; each shades in its own ramp.
enum Surface { space, ocean, forest, desert, cloud, air, moon_face, surfaces };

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
  // Air: black through the sea's deep and middle blues up to a cyan white.
  r.of[air] = art::join({{0}, art::ramp(223, 232), art::ramp(219, 222)});
  r.of[moon_face] = art::join({{0}, art::ramp(75, 89)});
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
  const float bent = v + 0.45f * (swirl - 0.5f);
  const float streak =
      art::turned_fractal_noise(u * 0.9f + 3.0f, bent * 5.0f, 33, 4, noise_lattice);
  const float cover = smoothstep(0.47, 0.63, streak);
  const float polar = smoothstep(0.80, 0.90, std::abs(lat) / (pi / 2));
  return std::max(cover, polar);
}

// The ground under the clouds, and a slow height of its own that lifts or sinks the shading a
// little, so the land does not band in rings that only follow the light.
Shade ground(double lon, double lat) {
  const float u = static_cast<float>(lon / pi * 3.0), v = static_cast<float>(lat / pi * 3.0);
  const float latitude = static_cast<float>(std::abs(lat) / (pi / 2));
  const float land = art::turned_fractal_noise(u * 2.2f + 7.0f, v * 2.2f, 21, 6, noise_lattice);
  const float relief = art::turned_fractal_noise(u * 6.0f + 1.0f, v * 6.0f, 23, 3, noise_lattice);
  if (land < 0.53f) {
    // Shallows near the coasts a little lighter than the deep sea.
    return {ocean, 0.12f * smoothstep(0.45, 0.53, land)};
  }
  const float dry = art::turned_fractal_noise(u * 4.0f, v * 4.0f, 22, 4, noise_lattice);
  const bool desert_here = dry + 0.6f * std::max(0.0f, 0.35f - std::abs(latitude - 0.3f)) > 0.62f;
  return {desert_here ? desert : forest, 0.34f * (relief - 0.5f)};
}

Shade world_at(double dx, double dy) {
  const double r2 = dx * dx + dy * dy;
  const double r = std::sqrt(r2);
  const double facing = r > 0 ? (dx * sun.x + dy * sun.y) / r : 0.0;
  // How much the sun lights the air at this bearing: full on the lit limb, a faint blue rim
  // round the night side.
  const double air_light = 0.18 + 0.82 * smoothstep(-0.35, 0.75, facing);
  if (r >= 1.0) {
    const double out = (r - 1.0) * world_radius / glow_outside;
    if (out >= 1.0) {
      return {space, 0.0f};
    }
    return {air, static_cast<float>(air_light * std::pow(1.0 - out, 1.6))};
  }
  const Vec3 n = {dx, dy, std::sqrt(1.0 - r2)};
  // Tilt the axis so the ice cap leans towards the viewer.
  const double tilt = 0.38;
  const Vec3 q = {n.x * std::cos(tilt) - n.y * std::sin(tilt),
                  n.x * std::sin(tilt) + n.y * std::cos(tilt), n.z};
  const double lon = std::atan2(q.x, q.z), lat = std::asin(std::clamp(q.y, -1.0, 1.0));
  const double light = dot(n, sun);
  // A soft dusk over a fifth of the globe, then full day.
  const double day = smoothstep(-0.18, 0.5, light);

  // The limb on the day side: the air, seen edge-on, hazes over the ground.
  const double in = (1.0 - r) * world_radius / glow_inside;
  if (in < 1.0 && air_light * day > 0.25) {
    const double haze = air_light * (0.55 + 0.45 * (1.0 - in)) * std::sqrt(day);
    if (haze > 0.5) {
      return {air, static_cast<float>(haze)};
    }
  }

  const float cover = cloud_cover(lon, lat);
  if (cover > 0.35f) {
    // Thick cores bright, thin edges a step or two greyer.
    const double body = 0.7 + 0.3 * (cover - 0.35) / 0.65;
    return {cloud, static_cast<float>(std::clamp(day * body, 0.0, 1.0))};
  }
  Shade s = ground(lon, lat);
  const double level = day * (0.82 + s.level) + 0.1 * day * std::pow(1.0 - n.z, 2.0);
  s.level = static_cast<float>(std::clamp(level, 0.0, 1.0));
  return s;
}

// The moon: a plain disc, its right half in the sun, the lit limb a step brighter.
Shade moon_at(double dx, double dy) {
  const double r2 = dx * dx + dy * dy;
  if (r2 >= 1.0) {
    return {space, 0.0f};
  }
  const Vec3 n = {dx, dy, std::sqrt(1.0 - r2)};
  const double light = smoothstep(-0.1, 0.45, dot(n, moon_sun));
  const double rim = light > 0.5 && r2 > 0.6 ? 0.12 : 0.0;
  return {moon_face, static_cast<float>(std::clamp(0.05 + 0.78 * light + rim, 0.0, 1.0))};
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

// Stars wherever the sky is black and clear of the world's glow, on a loose grid so that no two
// touch, in three brightnesses, and one with glints above the moon. None stands among the lines
// of text: there even a faint one reads as a stop between two words.
void add_stars(art::IndexedPicture& picture) {
  const int cell = 6;
  for (int cy = text_rows; cy < picture.height; cy += cell) {
    for (int cx = 0; cx < picture.width; cx += cell) {
      if (art::hash01(cx, cy, 6, noise_lattice) > 0.4) {
        continue;
      }
      const int x = cx + static_cast<int>(art::hash01(cx, cy, 7, noise_lattice) * (cell - 2)) + 1;
      const int y = cy + static_cast<int>(art::hash01(cx, cy, 8, noise_lattice) * (cell - 2)) + 1;
      if (x <= 0 || y <= 0 || x >= picture.width - 1 || y >= picture.height - 1) {
        continue;
      }
      bool clear = true;
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          const int px = x + dx, py = y + dy;
          clear = clear && (px < 0 || py < 0 || px >= picture.width || py >= picture.height ||
                            picture.at(px, py) == 0);
        }
      }
      if (!clear) {
        continue;
      }
      const double b = art::hash01(cx, cy, 9, noise_lattice);
      picture.at(x, y) = static_cast<uint8_t>(b > 0.65 ? 82 : (b > 0.3 ? 79 : 77));
    }
  }
  const int glint_x = 11, glint_y = 89;
  picture.at(glint_x, glint_y) = 250;
  for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
    picture.at(glint_x + dx, glint_y + dy) = 80;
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
      // The thin rim of air is dimmed less than the ground: it is a few pixels wide, and the
      // letters' dark shadows keep their edges against it.
      const float shade = s.surface == air ? std::max(keep, air_keep) : keep;
      picture.at(x, y) = art::path_step(ramps.of[s.surface], s.level * shade);
    }
  }
  add_stars(picture);
  return picture;
}

}  // namespace television_art
