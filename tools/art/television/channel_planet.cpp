// Channel picture: a blue-green world filling the lower right, its day side turned down and away
// from the typewriter's lines, with cloud bands, ice caps and a thin atmosphere, and a small moon
// low on the left, over a faint nebula. The greetings fill the window's upper 85 rows: there the
// world shows its night side, the picture is dimmed as a caption's backdrop, and no star stands
// where it could read as a full stop between two words.
#include <algorithm>
#include <cmath>

#include "caption_shade.h"
#include "channel_colours.h"
#include "channel_pictures.h"
#include "tools/art/common/dither.h"
#include "tools/art/common/noise.h"
#include "tools/art/common/vec3.h"
#include "view.h"

namespace television_art {

using art::Rgb;
using art::Vec3;

namespace {

constexpr double pi = 3.14159265358979;
const Vec3 sun = art::normalize({0.3, 0.6, 0.74});  // from the lower right; screen y grows down

// The rows the typewriter's lines reach on this channel, and the dimmed backdrop behind them.
constexpr int text_rows = 86;
constexpr CaptionShade planet_caption{0.62f, 78, 96};

Rgb starfield(int x, int y) {
  // Nebula: a faint violet-blue band drifting across the field.
  float fx = static_cast<float>(x), fy = static_cast<float>(y * pixel_aspect);
  float band = std::exp(-std::pow((fy - 0.55f * fx - 10.0f) / 38.0f, 2.0f));
  float cloud = art::turned_fractal_noise(fx / 28.0f, fy / 28.0f, 71, 5, noise_lattice);
  float nebula = std::max(0.0f, cloud - 0.38f) * band * 2.2f;
  Rgb sky = Rgb{0.5f, 0.3f, 3.0f} + Rgb{9.0f, 3.0f, 14.0f} * nebula;
  // Stars: one lattice value per pixel, the rare high ones lit, brighter the rarer; none among
  // the lines of text.
  float s = art::hash01(x, y, 5, noise_lattice);
  if (y >= text_rows && s > 0.985f) {
    float b = (s - 0.985f) / 0.015f;
    float tint = art::hash01(x, y, 6, noise_lattice);
    Rgb hue = tint < 0.3f ? Rgb{1.0f, 0.85f, 0.7f}
                          : (tint > 0.8f ? Rgb{0.75f, 0.85f, 1.0f} : Rgb{1.0f, 1.0f, 1.0f});
    sky = sky + hue * (18.0f + 45.0f * b * b);
  }
  return sky;
}

// A handful of bright stars with short cross-shaped glints.
void add_bright_stars(art::RgbImage& image) {
  const int stars[][2] = {{30, 101}, {148, 90}};
  for (const auto& s : stars) {
    for (int d = -3; d <= 3; ++d) {
      float glow = 50.0f / (1.0f + 2.5f * std::abs(d));
      int vy = std::abs(d) <= 2 ? d : 0;
      for (auto [x, y] : {std::pair{s[0] + d, s[1]}, std::pair{s[0], s[1] + vy}}) {
        if (x >= 0 && x < image.width && y >= 0 && y < image.height) {
          image.at(x, y) = image.at(x, y) + Rgb{glow, glow, glow * 1.05f};
        }
      }
    }
  }
}

// Surface colour at a point on the unit sphere (in the planet's own frame).
Rgb surface(Vec3 p) {
  double lon = std::atan2(p.x, p.z), lat = std::asin(std::clamp(p.y, -1.0, 1.0));
  float u = static_cast<float>(lon / pi * 3.0), v = static_cast<float>(lat / pi * 3.0);
  float land = art::turned_fractal_noise(u * 2.2f + 7.0f, v * 2.2f, 21, 6, noise_lattice);
  float latitude = static_cast<float>(std::abs(lat) / (pi / 2));
  Rgb colour;
  if (land < 0.52f) {
    float depth = (0.52f - land) / 0.52f;
    colour =
        art::mix(Rgb{6.0f, 26.0f, 44.0f}, Rgb{1.0f, 6.0f, 24.0f}, std::min(1.0f, depth * 2.5f));
  } else {
    float height = (land - 0.52f) / 0.48f;
    Rgb green = {10.0f, 30.0f, 8.0f}, desert = {44.0f, 34.0f, 18.0f};
    float dry = std::clamp(1.0f - std::abs(latitude - 0.3f) * 4.0f, 0.0f, 1.0f);
    colour = art::mix(art::mix(green, desert, dry * 0.8f), Rgb{30.0f, 24.0f, 16.0f},
                      std::min(1.0f, height * 2.0f));
  }
  float ice = std::clamp((latitude - 0.78f + 0.1f * land) * 8.0f, 0.0f, 1.0f);
  colour = art::mix(colour, Rgb{58.0f, 61.0f, 63.0f}, ice);
  // Clouds: streaks stretched along the lines of latitude.
  float cloud = art::turned_fractal_noise(u * 1.6f + 3.0f, v * 5.0f, 33, 5, noise_lattice);
  float cover = std::clamp((cloud - 0.5f) * 3.5f, 0.0f, 1.0f);
  return art::mix(colour, Rgb{60.0f, 62.0f, 63.0f}, cover * 0.9f);
}

// One sample of a sphere at (dx, dy) in units of its radius, over the background colour.
Rgb sphere_sample(double dx, double dy, bool world, Rgb background) {
  double r2 = dx * dx + dy * dy;
  double rim = world ? 1.08 : 1.0;
  if (r2 >= rim * rim) {
    return background;
  }
  if (r2 >= 1.0) {
    // The atmosphere's halo beyond the limb, on the sunlit side.
    double r = std::sqrt(r2);
    double facing = std::max(0.0, -(dx * sun.x + dy * sun.y) / r);
    float glow = static_cast<float>(std::pow(1.0 - (r - 1.0) / (rim - 1.0), 2.0) * facing);
    return background + Rgb{8.0f, 20.0f, 40.0f} * glow;
  }
  Vec3 n = {dx, dy, std::sqrt(1.0 - r2)};
  double light = dot(n, sun);
  // A soft terminator: dusk spread over part of the sphere.
  float day = static_cast<float>(std::clamp((light + 0.08) / 0.5, 0.0, 1.0));
  float lit = day * static_cast<float>(0.25 + 0.75 * std::max(0.0, light));
  if (!world) {
    float crater = art::turned_fractal_noise(n.x * 6 + 3, n.y * 6, 91, 5, noise_lattice);
    return art::mix(Rgb{0.3f, 0.3f, 0.4f}, Rgb{38.0f, 36.0f, 34.0f} * (0.65f + 0.5f * crater), lit);
  }
  // Tilt the axis so the ice cap leans towards the viewer.
  const double tilt = 0.38;
  Vec3 q = {n.x * std::cos(tilt) - n.y * std::sin(tilt),
            n.x * std::sin(tilt) + n.y * std::cos(tilt), n.z};
  Rgb colour = surface(q);
  // Thicker air towards the limb: blue haze.
  float limb = static_cast<float>(std::pow(1.0 - n.z, 2.5));
  colour = art::mix(colour, Rgb{20.0f, 40.0f, 63.0f}, std::min(1.0f, limb * 0.9f));
  float glint = static_cast<float>(std::pow(std::max(0.0, art::reflect(sun * -1.0, n).z), 30.0));
  colour = colour + Rgb{15.0f, 14.0f, 11.0f} * glint;
  return art::mix(Rgb{1.2f, 2.4f, 6.0f}, colour, lit);  // the night side in earthshine
}

// Draws a sphere centred at (cx, cy) pixels, radius in pixel widths, 4 x 4 samples a pixel.
void add_sphere(art::RgbImage& image, double cx, double cy, double radius, bool world) {
  constexpr int grid = 4;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      double dx0 = (x - cx) / radius, dy0 = (y - cy) * pixel_aspect / radius;
      if (dx0 * dx0 + dy0 * dy0 > 1.4 * 1.4) {
        continue;
      }
      Rgb sum;
      for (int sy = 0; sy < grid; ++sy) {
        for (int sx = 0; sx < grid; ++sx) {
          double dx = (x + (sx + 0.5) / grid - cx) / radius;
          double dy = (y + (sy + 0.5) / grid - cy) * pixel_aspect / radius;
          sum = sum + sphere_sample(dx, dy, world, image.at(x, y));
        }
      }
      image.at(x, y) = sum * (1.0f / (grid * grid));
    }
  }
}

art::RgbImage render_planet(int width, int height) {
  art::RgbImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.at(x, y) = starfield(x, y);
    }
  }
  add_bright_stars(image);
  add_sphere(image, 104.0, 104.0, 84.0, true);
  add_sphere(image, 12.0, 96.0, 6.5, false);
  for (auto& p : image.pixels) {
    p = art::clamp_dac(p);
  }
  return image;
}

}  // namespace

art::IndexedPicture paint_planet(const art::ArtPalette& palette) {
  art::IndexedPicture picture(channel_width, channel_height);
  art::RgbImage image = render_planet(channel_width, channel_height);
  shade_caption_area(&image, planet_caption);
  picture.pixels = art::map_image(image, channel_colours(), palette, {});
  return picture;
}

}  // namespace television_art
