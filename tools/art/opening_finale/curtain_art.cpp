#include "tools/art/opening_finale/curtain_art.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "tools/art/common/colour.h"
#include "tools/art/common/colour_sets.h"
#include "tools/art/common/dither.h"
#include "tools/art/common/noise.h"
#include "tools/art/common/vec3.h"

namespace art {

namespace {

struct Sphere {
  Vec3 centre;
  double radius;
};

// Resting on the floor (y = 0), staggered in depth so that they reflect one another.
const Sphere spheres[] = {
    {{-1.9, 0.8, 5.0}, 0.8}, {{0.9, 0.45, 3.6}, 0.45},  {{3.4, 1.1, 8.6}, 1.1},
    {{-6.6, 0.7, 7.0}, 0.7}, {{-0.2, 0.22, 2.3}, 0.22}, {{0.2, 0.5, 12.0}, 0.5},
    {{5.2, 0.5, 4.6}, 0.5},  {{-9.0, 1.3, 16.0}, 1.3},
};

const Vec3 sun_direction = normalize({0.28, 0.09, 1.0});  // low, ahead and to the right

enum class Surface : uint8_t { sky, floor, sphere };

struct Hit {
  double distance;
  Surface surface;
  Vec3 point, normal;
};

std::optional<Hit> intersect(Vec3 origin, Vec3 dir) {
  std::optional<Hit> nearest;
  for (const Sphere& s : spheres) {
    const Vec3 oc = origin - s.centre;
    const double b = dot(oc, dir);
    const double c = dot(oc, oc) - s.radius * s.radius;
    const double disc = b * b - c;
    if (disc < 0) {
      continue;
    }
    const double t = -b - std::sqrt(disc);
    if (t > 1e-4 && (!nearest || t < nearest->distance)) {
      const Vec3 p = origin + dir * t;
      nearest = Hit{t, Surface::sphere, p, normalize(p - s.centre)};
    }
  }
  if (dir.y < -1e-6) {
    const double t = -origin.y / dir.y;
    if (t > 1e-4 && (!nearest || t < nearest->distance)) {
      nearest = Hit{t, Surface::floor, origin + dir * t, {0, 1, 0}};
    }
  }
  return nearest;
}

// The dusk sky: indigo overhead, rose and amber toward the horizon, a low sun and thin streaks of
// cloud lit from beneath.
Rgb sky(Vec3 dir) {
  const double e = std::max(dir.y, 0.0);
  struct Stop {
    double at;
    Rgb colour;
  };
  static const Stop stops[] = {
      {0.00, {63, 58, 40}}, {0.025, {63, 42, 24}}, {0.06, {52, 22, 28}},
      {0.11, {34, 9, 32}},  {0.18, {16, 5, 25}},   {0.28, {4, 2, 13}},
  };
  Rgb colour = stops[5].colour;
  for (size_t i = 0; i + 1 < std::size(stops); ++i) {
    if (e < stops[i + 1].at) {
      const double f = (e - stops[i].at) / (stops[i + 1].at - stops[i].at);
      colour = mix(stops[i].colour, stops[i + 1].colour, static_cast<float>(f));
      break;
    }
  }
  // Clouds on a plane high above, thinning toward the horizon.
  if (dir.y > 0.015) {
    const double reach = 1.0 / dir.y;
    const double cx = dir.x * reach * 0.35, cz = dir.z * reach * 0.9;
    const double density =
        std::clamp((fractal_noise(cx, cz * 0.35, 21u, 4) - 0.52) * 3.2, 0.0, 1.0);
    const double near_sun = std::pow(std::max(dot(dir, sun_direction), 0.0), 6.0);
    const Rgb lit_below = mix(Rgb{30, 10, 30}, Rgb{63, 36, 22}, static_cast<float>(near_sun));
    colour = mix(colour, lit_below, static_cast<float>(density * std::clamp(e * 6.0, 0.0, 0.8)));
  }
  const double toward_sun = dot(dir, sun_direction);
  if (toward_sun > 0.9994) {
    return {63, 63, 58};
  }
  const double glow = std::pow(std::max(toward_sun, 0.0), 90.0) * 0.9 +
                      std::pow(std::max(toward_sun, 0.0), 24.0) * 0.2;
  return clamp_dac(colour + Rgb{63, 48, 30} * static_cast<float>(glow));
}

bool in_shadow(Vec3 point) {
  return intersect(point + Vec3{0, 1e-3, 0}, sun_direction).has_value();
}

Rgb trace(Vec3 origin, Vec3 dir, int depth, Surface* first) {
  const std::optional<Hit> hit = intersect(origin, dir);
  if (!hit) {
    if (first) {
      *first = Surface::sky;
    }
    return sky(dir);
  }
  if (first) {
    *first = hit->surface;
  }
  if (hit->surface == Surface::sphere) {
    const Vec3 bounce = reflect(dir, hit->normal);
    Rgb seen = depth > 0 ? trace(hit->point, bounce, depth - 1, nullptr) : sky(bounce);
    // Chrome: a faint steel tint, darker where the sphere turns away (Fresnel the other way round).
    const double facing = std::abs(dot(dir, hit->normal));
    seen = seen * static_cast<float>(0.72 + 0.2 * (1.0 - facing)) * Rgb{0.92f, 0.95f, 1.0f};
    const double specular = std::pow(std::max(dot(bounce, sun_direction), 0.0), 400.0);
    return clamp_dac(seen + Rgb{63, 63, 60} * static_cast<float>(specular));
  }

  // The floor: warm tiles and indigo tiles, a glossy sheen toward the sun, fading into the haze.
  const Vec3 p = hit->point;
  const bool light_tile =
      (static_cast<int>(std::floor(p.x)) + static_cast<int>(std::floor(p.z))) % 2 == 0;
  Rgb tile = light_tile ? Rgb{50, 36, 24} : Rgb{9, 6, 22};
  // Contact shadows under each sphere, from the sky above.
  double occlusion = 1.0;
  for (const Sphere& s : spheres) {
    const double dx = p.x - s.centre.x, dz = p.z - s.centre.z;
    const double d = std::sqrt(dx * dx + dz * dz) / s.radius;
    occlusion *= 1.0 - 0.55 * std::exp(-(d * d) * 1.4);
  }
  const bool shadowed = in_shadow(p);
  Rgb colour = tile * static_cast<float>(0.72 * occlusion + (shadowed ? 0.0 : 0.2));
  // The sun's glitter in the polished floor, and a dimmer reflection of everything above.
  const Vec3 bounce = reflect(dir, hit->normal);
  if (!shadowed) {
    const double glare = std::pow(std::max(dot(bounce, sun_direction), 0.0), 60.0);
    colour = colour + Rgb{63, 46, 26} * static_cast<float>(glare * 0.8);
  }
  if (depth > 0) {
    colour = colour + trace(p, bounce, depth - 1, nullptr) * 0.16f;
  }
  const double haze = 1.0 - std::exp(-hit->distance / 40.0);
  return clamp_dac(mix(colour, sky({dir.x, 0.0, dir.z}), static_cast<float>(haze)));
}

}  // namespace

IndexedPicture render_curtain(const ArtPalette& palette) {
  // Eye at the height of the tallest sphere, tipped down a little: the horizon sits above the
  // middle, leaving the dusk a third of the strip.
  const Vec3 eye{0.0, 0.9, -1.2};
  const double pitch = 0.045;
  const double focal = 205.0;       // pixels, for about 76 degrees across
  const double pixel_aspect = 1.2;  // mode 13h pixels are taller than wide
  constexpr int samples = 3;

  RgbImage image(curtain_width, curtain_rows);
  std::vector<uint8_t> regions(image.pixels.size());
  for (int y = 0; y < curtain_rows; ++y) {
    for (int x = 0; x < curtain_width; ++x) {
      Rgb sum;
      int votes[3] = {0, 0, 0};
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const double px = x + (sx + 0.5) / samples - curtain_width / 2.0;
          const double py = (y + (sy + 0.5) / samples - curtain_rows / 2.0) * pixel_aspect;
          Vec3 dir = normalize({px, -py, focal});
          dir = {dir.x, dir.y * std::cos(pitch) - dir.z * std::sin(pitch),
                 dir.y * std::sin(pitch) + dir.z * std::cos(pitch)};
          Surface first = Surface::sky;
          sum = sum + trace(eye, dir, 3, &first);
          ++votes[static_cast<int>(first)];
        }
      }
      image.at(x, y) = sum * (1.0f / (samples * samples));
      regions[static_cast<size_t>(y) * curtain_width + x] = static_cast<uint8_t>(
          std::max_element(std::begin(votes), std::end(votes)) - std::begin(votes));
    }
  }

  // 1-23 (without 10) and 30-31 are the opening's own dusk colours; the base's ramps give the
  // floor and the chrome everything else they reflect.
  const IndexSet dusk = join({ramp(1, 9), ramp(11, 23), ramp(30, 31)});
  const IndexSet floor = join({dusk,
                               ramp(47, 58),
                               ramp(63, 71),
                               ramp(90, 105),
                               ramp(128, 154),
                               ramp(156, 174),
                               ramp(175, 190),
                               ramp(191, 206),
                               {0}});
  const IndexSet chrome = join({floor, ramp(74, 89), ramp(239, 245), ramp(248, 250)});
  MapOptions options;
  options.dither = Dither::diffusion;
  IndexedPicture picture(curtain_width, curtain_rows);
  picture.pixels =
      map_regions(image, regions, {join({dusk, ramp(191, 206)}), floor, chrome}, palette, options);
  return picture;
}

}  // namespace art
