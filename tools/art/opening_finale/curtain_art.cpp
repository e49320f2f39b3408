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

// Resting on the floor (y = 0), staggered in depth so that they reflect one another; each stands
// whole inside the frame, as a sphere cut by the screen's edge reads as a cropping mistake.
const Sphere spheres[] = {
    {{-1.9, 0.8, 5.0}, 0.8}, {{0.9, 0.45, 3.6}, 0.45},  {{3.4, 1.1, 8.6}, 1.1},
    {{-5.0, 0.7, 7.0}, 0.7}, {{-0.2, 0.22, 2.3}, 0.22}, {{0.2, 0.5, 12.0}, 0.5},
    {{4.3, 0.5, 4.6}, 0.5},  {{-9.0, 1.3, 16.0}, 1.3},
};

const Vec3 sun_direction = normalize({0.28, 0.05, 1.0});  // low, ahead and to the right
// The glow above the setting sun, behind the spheres: it lights their upper rims, so that the
// light on the chrome comes from the same dusk as the shadows on the floor.
const Vec3 key_direction = normalize({0.22, 0.42, 1.0});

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
// The chrome sees more of the sky than the eye does, up to the zenith, so its sky is lighter
// overhead or the spheres would read as holes of indigo: the dusk's own rose and plum, lifted.
enum class SkyFor : uint8_t { eye, chrome };

// The glow round the sun and along the horizon stops at the gold's light end rather than a
// cream white: the erase takes every other line away first, and a near-white band between black
// lines strobes.
Rgb cap_glow(Rgb c) {
  const Rgb capped = clamp_dac(c);
  return {capped.r, std::min(capped.g, 56.0f), std::min(capped.b, 38.0f)};
}

Rgb sky(Vec3 dir, SkyFor seen_by = SkyFor::eye) {
  const double e = std::max(dir.y, 0.0);
  struct Stop {
    double at;
    Rgb colour;
  };
  static const Stop for_eye[] = {
      {0.00, {63, 52, 30}}, {0.025, {63, 42, 24}}, {0.06, {52, 22, 28}},
      {0.11, {34, 9, 32}},  {0.18, {16, 5, 25}},   {0.28, {4, 2, 13}},
  };
  static const Stop for_chrome[] = {
      {0.00, {63, 58, 40}}, {0.05, {63, 44, 28}}, {0.14, {58, 30, 32}},
      {0.30, {46, 20, 40}}, {0.55, {36, 16, 44}}, {1.00, {28, 14, 46}},
  };
  const Stop* stops = seen_by == SkyFor::eye ? for_eye : for_chrome;
  constexpr size_t stop_count = std::size(for_eye);
  static_assert(std::size(for_chrome) == stop_count);
  Rgb colour = stops[stop_count - 1].colour;
  for (size_t i = 0; i + 1 < stop_count; ++i) {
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
    return {63, 56, 36};
  }
  const double glow = std::pow(std::max(toward_sun, 0.0), 90.0) * 0.9 +
                      std::pow(std::max(toward_sun, 0.0), 24.0) * 0.2;
  return cap_glow(colour + Rgb{63, 48, 30} * static_cast<float>(glow));
}

// How much of the sun a floor point sees, 0..1: the sun is a disc, not a point, so the long
// shadows the spheres cast toward the eye soften with their length.
double sun_seen(Vec3 point) {
  constexpr int rings = 2, per_ring = 6;
  constexpr double sun_spread = 0.035;  // the disc's angular radius, about two degrees
  const Vec3 across = normalize(cross(sun_direction, {0, 1, 0}));
  const Vec3 up = cross(across, sun_direction);
  const Vec3 from = point + Vec3{0, 1e-3, 0};
  int seen = 0, rays = 0;
  for (int ring = 0; ring <= rings; ++ring) {
    const int count = ring == 0 ? 1 : per_ring;
    for (int i = 0; i < count; ++i) {
      const double angle = (i + 0.5 * ring) * 2.0 * 3.14159265358979 / count;
      const double r = sun_spread * ring / rings;
      const Vec3 dir =
          normalize(sun_direction + across * (r * std::cos(angle)) + up * (r * std::sin(angle)));
      seen += !intersect(from, dir).has_value();
      ++rays;
    }
  }
  return static_cast<double>(seen) / rays;
}

// What the first surface a primary ray meets tells the mapping: which colour ramp it shades in.
struct FirstHit {
  Surface surface = Surface::sky;
  bool light_tile = false;
  double distance = 0;
};

Rgb trace(Vec3 origin, Vec3 dir, int depth, FirstHit* first, SkyFor seen_by = SkyFor::eye) {
  const std::optional<Hit> hit = intersect(origin, dir);
  if (!hit) {
    if (first) {
      first->surface = Surface::sky;
    }
    return sky(dir, seen_by);
  }
  if (first) {
    first->surface = hit->surface;
    first->distance = hit->distance;
  }
  if (hit->surface == Surface::sphere) {
    const Vec3 bounce = reflect(dir, hit->normal);
    Rgb seen = depth > 0 ? trace(hit->point, bounce, depth - 1, nullptr, SkyFor::chrome)
                         : sky(bounce, SkyFor::chrome);
    // Chrome: a faint steel tint, more mirror toward the edge (Fresnel), and a warm rim where the
    // sunset behind grazes it.
    const double facing = std::abs(dot(dir, hit->normal));
    const double grazing = 1.0 - facing;
    seen = seen * static_cast<float>(0.8 + 0.2 * grazing) * Rgb{0.94f, 0.96f, 1.0f};
    const double rim = std::pow(grazing, 3.0) * (0.55 + 0.45 * std::max(hit->normal.x, 0.0));
    seen = seen + Rgb{40, 26, 22} * static_cast<float>(rim);
    // The sun's highlight: a bright core in a wide soft bloom, so it reads at this size.
    const double toward = std::max(dot(bounce, sun_direction), 0.0);
    const double specular = std::pow(toward, 90.0) + 0.3 * std::pow(toward, 14.0);
    const double toward_key = std::max(dot(bounce, key_direction), 0.0);
    const double key = std::pow(toward_key, 40.0) + 0.35 * std::pow(toward_key, 8.0);
    return clamp_dac(seen + Rgb{63, 60, 52} * static_cast<float>(specular) +
                     Rgb{63, 58, 60} * static_cast<float>(key));
  }

  // The floor: warm tiles and indigo tiles, a glossy sheen toward the sun, fading into the haze.
  const Vec3 p = hit->point;
  const bool light_tile =
      (static_cast<int>(std::floor(p.x)) + static_cast<int>(std::floor(p.z))) % 2 == 0;
  if (first) {
    first->light_tile = light_tile;
  }
  Rgb tile = light_tile ? Rgb{50, 36, 24} : Rgb{9, 6, 22};
  // Far off the tiles are finer than the pixels: they fade into their average, so the far floor
  // is a smooth gradient instead of a speckle of both.
  // Toward the horizon the checker's contrast goes before the tiles shrink to a pixel, or the
  // last rows break into single pixels of both ramps.
  tile = mix(tile, Rgb{29.5f, 21, 23}, static_cast<float>(smoothstep(3.0, 7.0, hit->distance)));
  // Shadows under each sphere from the sky above: a soft pool, and a dark core where the sphere
  // touches the floor, so that it stands on it.
  double occlusion = 1.0;
  for (const Sphere& s : spheres) {
    const double dx = p.x - s.centre.x, dz = p.z - s.centre.z;
    const double d = std::sqrt(dx * dx + dz * dz) / s.radius;
    occlusion *= (1.0 - 0.8 * std::exp(-(d * d) * 2.2)) * (1.0 - 0.85 * std::exp(-(d * d) * 1.4));
  }
  const double sunlit = sun_seen(p);
  Rgb colour = tile * static_cast<float>(0.72 * occlusion + 0.2 * sunlit);
  // The sun's glitter in the polished floor, and a dimmer reflection of everything above.
  const Vec3 bounce = reflect(dir, hit->normal);
  const double glare = std::pow(std::max(dot(bounce, sun_direction), 0.0), 60.0);
  colour = colour + Rgb{63, 46, 26} * static_cast<float>(glare * 0.8 * sunlit);
  // Polished: it mirrors more the flatter it is seen (Fresnel), so far off the floor takes the
  // colours of the dusk it reflects instead of a speckle of tiles finer than the pixels. It
  // mirrors the sky alone: the spheres' faint images in the tiles would read as soap bubbles.
  // The sky it mirrors is dimmed under a sphere and in the long shadows the low sun casts toward
  // the eye, so that the spheres far off stand on the shining floor instead of floating above it.
  const double cosine = std::max(-dir.y, 0.0);
  const double mirror = 0.07 + 0.93 * std::pow(1.0 - cosine, 5.0);
  const double shade = occlusion * (0.55 + 0.45 * sunlit);
  colour = mix(colour, sky(bounce) * static_cast<float>(shade), static_cast<float>(mirror * 0.8));
  // Where each sphere meets the floor, a pool of dark indigo that neither the polish nor the
  // glare lights: it sets the sphere down on the tiles.
  double contact = 0.0;
  for (const Sphere& s : spheres) {
    const double dx = p.x - s.centre.x, dz = (p.z - s.centre.z) * 0.8;
    const double d = std::sqrt(dx * dx + dz * dz) / s.radius;
    contact = std::max(contact, std::exp(-std::pow(d / 0.95, 4.0)));
  }
  colour = mix(colour, Rgb{4, 3, 14}, static_cast<float>(0.85 * contact));
  const double haze = 1.0 - std::exp(-hit->distance / 40.0);
  return clamp_dac(mix(colour, sky({dir.x, 0.0, dir.z}), static_cast<float>(haze)));
}

// The colour sets the picture is mapped with, chosen per pixel by its samples' first hits.
enum Region : uint8_t {
  sky_region,
  light_tile_region,
  dark_tile_region,
  sphere_region,
  far_floor_region,
  region_count
};

Region region_of(const FirstHit& hit, double far) {
  switch (hit.surface) {
    case Surface::sky:
      return sky_region;
    case Surface::sphere:
      return sphere_region;
    case Surface::floor:
      break;
  }
  if (hit.distance > far) {
    return far_floor_region;
  }
  return hit.light_tile ? light_tile_region : dark_tile_region;
}

// The picture's nearest floor rows darken toward the bottom of the screen, so that the erase,
// whose last lines are the bottom ones, ends in the dark.
double bottom_light(int y) {
  constexpr int bottom_fade_rows = 14;
  const double from_bottom = curtain_rows - 1 - y;
  return 0.1 + 0.9 * smoothstep(0.0, bottom_fade_rows, from_bottom);
}

// Above the picture the screen is black for as long as the curtain stands: its top rows carry
// that black on into the picture, so the strip's top edge is no edge. The first shown rows are
// colour 0 itself, with a few stars; under them the black thins into the sky's darkest navy through
// an ordered dither, no row of one colour drawing a shelf; the navy then deepens into the dusk.
constexpr int black_rows = 6;     // shown rows 1-6
constexpr int thinning_rows = 8;  // rows 7-14: colour 0 giving way to the navy
constexpr int night_rows = black_rows + thinning_rows + 1;
constexpr uint8_t darkest_navy = 1;
const Rgb night_indigo{3, 2, 12};  // the navy's own colour

Rgb night_over(Rgb dusk, int y) {
  return mix(night_indigo, dusk, static_cast<float>(smoothstep(night_rows - 2.0, 26.0, y)));
}

// Whether a sky pixel of the top rows is colour 0: all of the first rows, then fewer row by row.
bool night_black(int x, int y) {
  if (y <= black_rows) {
    return true;
  }
  const float navy_share = static_cast<float>(y - black_rows) / (thinning_rows + 1);
  return bayer8(x, y) >= navy_share;
}

void darken_top_rows(IndexedPicture* picture, const std::vector<uint8_t>& regions) {
  for (int y = 0; y < night_rows; ++y) {
    for (int x = 0; x < curtain_width; ++x) {
      uint8_t& pixel = picture->at(x, y);
      if (regions[static_cast<size_t>(y) * curtain_width + x] != sky_region) {
        continue;
      }
      pixel = night_black(x, y) ? uint8_t{0} : y < night_rows - 1 ? darkest_navy : pixel;
    }
  }
}

// A few stars in the black rows: single pixels, most of them dim, none on a sphere, with black
// all round them.
void add_stars(IndexedPicture* picture, const std::vector<uint8_t>& regions) {
  constexpr uint8_t bright = 31, dim = 100, faint = 95;  // the warm white, two steel blues
  for (int y = 2; y < night_rows - 2; ++y) {
    for (int x = 2; x < curtain_width - 2; ++x) {
      const double chance = hash01(x, y, 77u);
      if (chance < 0.992 || regions[static_cast<size_t>(y) * curtain_width + x] != sky_region) {
        continue;
      }
      bool dark_round = true;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          dark_round = dark_round && picture->at(x + dx, y + dy) == 0;
        }
      }
      if (dark_round) {
        picture->at(x, y) = chance > 0.9985 ? bright : chance > 0.996 ? dim : faint;
      }
    }
  }
}

}  // namespace

IndexedPicture render_curtain(const ArtPalette& palette) {
  // Eye at the height of the tallest sphere, tipped down a little: the horizon sits above the
  // middle, leaving the dusk a third of the strip.
  const Vec3 eye{0.5, 0.9, -1.2};  // over a tile's middle: no tile edge runs down the centre
  const double pitch = 0.045;
  const double focal = 205.0;       // pixels, for about 76 degrees across
  const double pixel_aspect = 1.2;  // mode 13h pixels are taller than wide
  constexpr int samples = 3;

  RgbImage image(curtain_width, curtain_rows);
  std::vector<uint8_t> regions(image.pixels.size());
  for (int y = 0; y < curtain_rows; ++y) {
    for (int x = 0; x < curtain_width; ++x) {
      Rgb sum;
      int votes[region_count] = {};
      // Past this distance the tiles are finer than the pixels and the floor is shaded as haze;
      // the boundary is dithered so that it draws no line.
      const double far = 6.5 + 1.5 * bayer8(x, y);
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const double px = x + (sx + 0.5) / samples - curtain_width / 2.0;
          const double py = (y + (sy + 0.5) / samples - curtain_rows / 2.0) * pixel_aspect;
          Vec3 dir = normalize({px, -py, focal});
          dir = {dir.x, dir.y * std::cos(pitch) - dir.z * std::sin(pitch),
                 dir.y * std::sin(pitch) + dir.z * std::cos(pitch)};
          FirstHit first;
          sum = sum + trace(eye, dir, 3, &first);
          ++votes[region_of(first, far)];
        }
      }
      image.at(x, y) =
          night_over(sum * (1.0f / (samples * samples)), y) * static_cast<float>(bottom_light(y));
      regions[static_cast<size_t>(y) * curtain_width + x] = static_cast<uint8_t>(
          std::max_element(std::begin(votes), std::end(votes)) - std::begin(votes));
    }
  }

  // 1-23 (without 10) and 30-31 are the opening's own dusk colours: the sky, and the far floor
  // melting into its haze in that one ramp. The near tiles shade in the skin ramp (with the
  // gold's light end for the sun's glare) and the night ramp; the chrome takes every ramp but the
  // greys, which would dirty the tiles it mirrors.
  const IndexSet dusk = join({ramp(1, 9), ramp(11, 23), ramp(30, 31)});
  const IndexSet light_tiles = join({{0}, ramp(175, 190), ramp(63, 71), ramp(118, 127)});
  const IndexSet dark_tiles = join({{0}, ramp(128, 154), ramp(1, 5)});
  const IndexSet chrome = join({dusk, light_tiles, dark_tiles, ramp(47, 58), ramp(90, 105),
                                ramp(156, 174), ramp(191, 206), ramp(239, 245), ramp(248, 250)});
  std::vector<IndexSet> sets(region_count);
  // The sky keeps to its own dusk ramp: the purples' lilac and magenta tint the sun's warm glow
  // and the clouds it lights.
  sets[sky_region] = join({{0}, dusk});
  // Toward the haze the tiles blend into the dusk: they may take its colours, or the last tiles
  // before the far floor show as a band of dots in their own ramps.
  sets[light_tile_region] = join({light_tiles, dusk});
  sets[dark_tile_region] = join({dark_tiles, dusk});
  sets[sphere_region] = chrome;
  sets[far_floor_region] = join({{0}, dusk});
  // Ordered dithering: a steady fine pattern inside each ramp, where diffused error scatters a
  // grain over the whole picture.
  MapOptions options;
  options.dither = Dither::ordered;
  options.ordered_spread = 3.5f;  // about one step of the ramps: smooth, no pattern on flat areas
  IndexedPicture picture(curtain_width, curtain_rows);
  picture.pixels = map_regions(image, regions, sets, palette, options);
  darken_top_rows(&picture, regions);
  add_stars(&picture, regions);
  return picture;
}

}  // namespace art
