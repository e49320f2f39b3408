// A small Whitted-style ray tracer: one plane, a few spheres, one light. Each pixel averages a
// jittered grid of rays; the light's direction is jittered too, which softens the shadows.
// Shading runs on 0-1 colour (so colours multiply as light does) and is scaled to 0-63 at the end.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "caption_shade.h"
#include "channel_pictures.h"
#include "tools/art/common/colour_sets.h"
#include "tools/art/common/dither.h"
#include "tools/art/common/noise.h"
#include "tools/art/common/vec3.h"
#include "view.h"

namespace television_art {

using art::Rgb;
using art::Vec3;

namespace {

struct Sphere {
  Vec3 centre;
  double radius;
  Rgb colour;
  float reflectivity;  // share of the colour that comes from the mirrored ray
  double shininess;    // Phong exponent of the light's highlight
};

const std::array<Sphere, 5> spheres = {{
    {{0.0, 1.05, 0.4}, 1.05, {0.92f, 0.94f, 1.0f}, 0.85f, 90.0},       // chrome
    {{-2.15, 0.62, 1.1}, 0.62, {0.85f, 0.12f, 0.10f}, 0.22f, 40.0},    // red lacquer
    {{1.95, 0.72, -0.35}, 0.72, {0.95f, 0.68f, 0.22f}, 0.45f, 60.0},   // gold
    {{-1.05, 0.34, -1.45}, 0.34, {0.15f, 0.35f, 0.95f}, 0.25f, 50.0},  // blue bead
    {{0.9, 0.26, -1.6}, 0.26, {0.15f, 0.75f, 0.45f}, 0.25f, 50.0},     // green marble
}};

const Vec3 light_direction = art::normalize({-0.55, 0.75, -0.35});
const Rgb light_colour = {1.0f, 0.93f, 0.82f};

// The sky the camera sees, from a warm glow at the horizon through rose and violet to a deep
// blue, where the typewriter writes; high above, out of the picture, the open sky pales again to
// a bright, cool white, which the spheres' tops mirror, so that the chrome is lit on top rather
// than dark there.
Rgb sky(Vec3 d) {
  const float up = static_cast<float>(std::clamp(d.y, 0.0, 1.0));
  static const std::array<Rgb, 6> stops = {{
      {0.95f, 0.62f, 0.42f},  // the glow at the horizon
      {0.78f, 0.38f, 0.46f},  // rose
      {0.42f, 0.22f, 0.52f},  // violet
      {0.05f, 0.06f, 0.24f},  // deep blue
      {0.10f, 0.14f, 0.40f},  // the high sky, lighter again
      {0.92f, 0.95f, 1.00f},  // the zenith's cool white
  }};
  static const std::array<float, 6> heights = {0.0f, 0.035f, 0.08f, 0.18f, 0.45f, 0.85f};
  for (size_t i = 1; i < stops.size(); ++i) {
    if (up < heights[i]) {
      return art::mix(stops[i - 1], stops[i],
                      (up - heights[i - 1]) / (heights[i] - heights[i - 1]));
    }
  }
  return stops.back();
}

// The sky behind the camera, which only the spheres show: the sunset's own side, glowing at the
// horizon and paling through peach to a cool white overhead, with none of the deep blue the
// camera looks into. The chrome's top mirrors it, warm and light, so that it reads as one ball
// with the warm floor below rather than as a dark dome on a bowl.
Rgb sky_behind(Vec3 d) {
  const float up = static_cast<float>(std::clamp(d.y, 0.0, 1.0));
  static const std::array<Rgb, 4> stops = {{
      {0.95f, 0.62f, 0.42f},  // the glow at the horizon
      {0.98f, 0.76f, 0.56f},  // peach
      {0.88f, 0.80f, 0.80f},  // pale rose
      {0.92f, 0.95f, 1.00f},  // the zenith's cool white
  }};
  static const std::array<float, 4> heights = {0.0f, 0.12f, 0.4f, 0.85f};
  for (size_t i = 1; i < stops.size(); ++i) {
    if (up < heights[i]) {
      return art::mix(stops[i - 1], stops[i],
                      (up - heights[i - 1]) / (heights[i] - heights[i - 1]));
    }
  }
  return stops.back();
}

// The sky a mirrored ray sees: the camera's side of the sky for rays turned back towards it.
Rgb mirrored_sky(Vec3 d) {
  const float back = static_cast<float>(art::smoothstep(0.35, -0.25, d.z));
  return art::mix(sky(d), sky_behind(d), back);
}

// How many times a ray is mirrored at most.
constexpr int mirror_depth = 4;

struct Hit {
  double distance = 1e30;
  int sphere = -1;  // -1: the floor
  bool found = false;
};

Hit intersect(Vec3 origin, Vec3 d) {
  Hit hit;
  for (size_t i = 0; i < spheres.size(); ++i) {
    Vec3 oc = origin - spheres[i].centre;
    double b = dot(oc, d);
    double c = dot(oc, oc) - spheres[i].radius * spheres[i].radius;
    double disc = b * b - c;
    if (disc < 0.0) {
      continue;
    }
    double t = -b - std::sqrt(disc);
    if (t > 1e-4 && t < hit.distance) {
      hit = {t, static_cast<int>(i), true};
    }
  }
  if (d.y < -1e-6) {
    double t = -origin.y / d.y;
    if (t > 1e-4 && t < hit.distance) {
      hit = {t, -1, true};
    }
  }
  return hit;
}

bool in_shadow(Vec3 point, Vec3 towards_light) {
  Hit h = intersect(point, towards_light);
  return h.found && h.sphere >= 0;
}

Rgb floor_colour(Vec3 p) {
  bool odd = ((static_cast<int>(std::floor(p.x)) + static_cast<int>(std::floor(p.z))) & 1) != 0;
  // A faint marble grain keeps the tiles from looking like flat paint.
  float grain =
      0.96f + 0.04f * art::turned_fractal_noise(p.x * 3.0, p.z * 3.0, 11, 3, noise_lattice);
  Rgb tile = odd ? Rgb{0.62f, 0.06f, 0.05f} : Rgb{0.95f, 0.90f, 0.78f};
  return tile * grain;
}

// How the camera's own view of the floor is laid out, row by row. Seen level from eye height,
// a tile's depth shrinks as the square of its distance, so past a few tiles a row of pixels
// would span several of them and average red and cream into a flat tan. Instead, from where a
// tile is two rows deep, each further tile is given a little less than the one before, down to
// a single row at the horizon: the checks keep shrinking into the distance and never melt.
struct FloorView {
  Vec3 eye, forward, right;  // the camera, looking level
  double row_angle;          // the angle one pixel row spans
  double below;              // tan of the angle under the horizon of this pixel row's centre
};

// How far ahead of the eye, over the floor, the camera shows a row `below` under the horizon
// (tan of its angle).
double laid_out_distance(const FloorView& view, double below) {
  const double height = view.eye.y;
  // Where a tile is two rows deep: height * row_angle / below^2 = 1/2.
  const double two_rows = std::sqrt(2.0 * height * view.row_angle);
  if (below >= two_rows) {
    return height / below;
  }
  // Tiles shrink from two rows deep to one across the rows above: depth per row grows from 1/2
  // to 1, and its sum over the rows is a logarithm.
  const double scale = two_rows / view.row_angle;
  return height / two_rows +
         scale * (std::log(2.0) - std::log(1.0 + std::max(below, 0.0) / two_rows));
}

// The tile the camera sees along ray d, as the rows lay the floor out: the row fixes how far
// ahead, the ray's own sideways slope how far across.
Rgb viewed_floor_colour(Vec3 d, const FloorView& view) {
  const double ahead = laid_out_distance(view, view.below);
  const double across = dot(d, view.right) / dot(d, view.forward);
  const Vec3 p = view.eye + view.forward * ahead + view.right * (ahead * across);
  return floor_colour({p.x, 0.0, p.z});
}

float highlight(Vec3 d, Vec3 n, Vec3 light, double shininess) {
  return static_cast<float>(std::pow(std::max(0.0, dot(art::reflect(d, n), light)), shininess));
}

// `view` is given for the camera's own rays only.
Rgb trace(Vec3 origin, Vec3 d, Vec3 light, int depth, const FloorView* view) {
  Hit hit = intersect(origin, d);
  if (!hit.found) {
    return depth == mirror_depth ? sky(d) : mirrored_sky(d);
  }
  Vec3 p = origin + d * hit.distance;
  Vec3 n = {0.0, 1.0, 0.0};
  Rgb base = view != nullptr ? viewed_floor_colour(d, *view) : floor_colour(p);
  float reflectivity = 0.18f;
  double shininess = 20.0;
  if (hit.sphere >= 0) {
    const Sphere& s = spheres[static_cast<size_t>(hit.sphere)];
    n = art::normalize(p - s.centre);
    base = s.colour;
    reflectivity = s.reflectivity;
    shininess = s.shininess;
  }
  bool shadow = in_shadow(p + n * 1e-4, light);
  float diffuse = shadow ? 0.0f : static_cast<float>(std::max(0.0, dot(n, light)));
  float ambient = 0.22f + 0.12f * static_cast<float>(n.y);
  Rgb lit = base * (ambient + diffuse * 0.85f) * light_colour;
  if (depth > 0 && reflectivity > 0.0f) {
    Rgb mirrored = trace(p + n * 1e-4, art::reflect(d, n), light, depth - 1, nullptr);
    lit = art::mix(lit, mirrored * base + Rgb{0.03f, 0.03f, 0.03f}, reflectivity);
  }
  if (!shadow) {
    lit = lit + light_colour * highlight(d, n, light, shininess);
  }
  if (hit.sphere < 0) {
    // The haze takes the last few rows before the horizon, and little of the floor above them.
    const double below = view != nullptr ? view->below : std::max(-d.y, 0.0);
    const double row = view != nullptr ? view->row_angle : 0.006;
    float fog = 0.85f * static_cast<float>(art::smoothstep(5.0 * row, 0.0, below)) +
                0.1f * (1.0f - static_cast<float>(std::exp(-hit.distance * 0.03)));
    lit = art::mix(lit, sky({d.x, 0.0, d.z}), fog);
  }
  return lit;
}

// The sky above the spheres, where the typewriter writes, darkens towards the top.
constexpr CaptionShade spheres_caption{0.7f, 34, 50};

// The render, and per pixel whether its centre looks past everything into the open sky.
struct SpheresRender {
  art::RgbImage image;
  std::vector<uint8_t> open_sky;
};

SpheresRender render_spheres(int width, int height) {
  art::RgbImage image(width, height);
  std::vector<uint8_t> open_sky(image.pixels.size());
  // The camera looks out level, the horizon across the picture's middle: the spheres stand in
  // the lower half, the chrome's top just above the horizon, and the upper half is open sky for
  // the text.
  const Vec3 eye = {0.3, 1.8, -6.6};
  const Vec3 target = {0.0, 1.8, 0.4};
  const Vec3 forward = art::normalize(target - eye);
  const Vec3 right = art::normalize(art::cross({0.0, 1.0, 0.0}, forward));
  const Vec3 up = art::cross(forward, right);
  const double half_width = std::tan(0.5 * 52.0 * 3.14159265358979 / 180.0);
  const double half_height = half_width * (height * pixel_aspect) / width;
  constexpr int grid = 4;
  const double row_angle = 2.0 * half_height / height;
  for (int y = 0; y < height; ++y) {
    // The camera looks level, so a row's angle under the horizon is its centre's v.
    const double centre_v = (1.0 - (y + 0.5) / height * 2.0) * half_height;
    const FloorView view = {eye, forward, right, row_angle, -centre_v};
    for (int x = 0; x < width; ++x) {
      Rgb sum;
      for (int sy = 0; sy < grid; ++sy) {
        for (int sx = 0; sx < grid; ++sx) {
          double jx = art::hash01(x * grid + sx, y * grid + sy, 3, noise_lattice);
          double jy = art::hash01(x * grid + sx, y * grid + sy, 4, noise_lattice);
          double u = ((x + (sx + jx) / grid) / width * 2.0 - 1.0) * half_width;
          double v = (1.0 - (y + (sy + jy) / grid) / height * 2.0) * half_height;
          Vec3 d = art::normalize(forward + right * u + up * v);
          // The light spread over a small disc: soft shadow edges.
          Vec3 light =
              art::normalize(light_direction + Vec3{(jx - 0.5) * 0.08, 0.0, (jy - 0.5) * 0.08});
          sum = sum + trace(eye, d, light, mirror_depth, &view);
        }
      }
      image.at(x, y) = art::clamp_dac(sum * (63.0f / (grid * grid)));
      const double u = ((x + 0.5) / width * 2.0 - 1.0) * half_width;
      const double v = (1.0 - (y + 0.5) / height * 2.0) * half_height;
      open_sky[static_cast<size_t>(y) * width + x] =
          intersect(eye, art::normalize(forward + right * u + up * v)).found ? 0 : 1;
    }
  }
  return {image, open_sky};
}

}  // namespace

art::IndexedPicture paint_spheres(const art::ArtPalette& palette) {
  art::IndexedPicture picture(channel_width, channel_height);
  SpheresRender render = render_spheres(channel_width, channel_height);
  shade_caption_area(&render.image, spheres_caption);
  // Nearest colours, no dither: each sphere and tile shades in clean bands of its own ramp. The
  // purples are the dusk sky's alone: on the warm floor they would stand as stray specks. The
  // sky bands through violet and rose, never a grey.
  const art::IndexSet sky_colours = art::join({art::ramp(90, 105), art::ramp(128, 206)});
  const art::IndexSet scene_colours = art::join({art::ramp(32, 190), art::ramp(207, 250)});
  art::MapOptions options;
  options.dither = art::Dither::none;
  picture.pixels = art::map_regions(render.image, render.open_sky, {scene_colours, sky_colours},
                                    palette, options);
  return picture;
}

}  // namespace television_art
