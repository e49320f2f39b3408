// Channel picture: the sun setting behind two ranges of mountains over a still lake, pixelled as
// flat shapes and bands: a sky banded from indigo through violet and rose to orange, a clean disc
// of a sun, the far range paler and more violet than the near one, and the sun's road on the water
// in short gold strokes. The sky is darkest at the top, where the typewriter writes.
#include <algorithm>
#include <array>
#include <cmath>

#include "channel_pictures.h"
#include "tools/art/common/colour_sets.h"
#include "tools/art/common/dither.h"
#include "tools/art/common/gradient_path.h"
#include "tools/art/common/noise.h"
#include "view.h"

namespace television_art {

using art::Rgb;

namespace {

constexpr int horizon = 78;  // the lake's shore line, in rows
constexpr float sun_x = 96.0f, sun_y = 60.0f, sun_radius = 12.0f;

// The sky from the top of the window down to the shore.
Rgb sky_gradient(float t) {
  static const std::array<Rgb, 6> stops = {{
      {3.0f, 2.0f, 12.0f},    // indigo night
      {12.0f, 5.0f, 26.0f},   // deep violet
      {30.0f, 8.0f, 34.0f},   // violet
      {50.0f, 16.0f, 30.0f},  // rose
      {60.0f, 30.0f, 12.0f},  // orange
      {63.0f, 50.0f, 22.0f},  // gold at the ridge
  }};
  const float position = std::clamp(t, 0.0f, 1.0f) * (stops.size() - 1);
  const size_t i = std::min(static_cast<size_t>(position), stops.size() - 2);
  return art::mix(stops[i], stops[i + 1], position - static_cast<float>(i));
}

// The disc: white-gold at its top, deep gold at its foot.
Rgb sun_gradient(float t) {
  return art::mix(Rgb{63.0f, 62.0f, 46.0f}, Rgb{63.0f, 44.0f, 10.0f}, t);
}

// Height above the shore of range `layer` (0 the far one) at column x, in rows.
float ridge(int layer, float x) {
  const float scale[] = {50.0f, 30.0f};
  const float base[] = {8.0f, 2.0f};
  const float amplitude[] = {24.0f, 16.0f};
  float n = art::ridged_noise(x / scale[layer] + layer * 13.0f, layer * 5.0f, 50 + layer, 5,
                              noise_lattice);
  return base[layer] + amplitude[layer] * n * n;
}

// Which range stands at (x, y): -1 for none (sky), 0 the far, 1 the near.
int range_at(float x, float y) {
  int layer = -1;
  for (int l = 0; l < 2; ++l) {
    if (y >= horizon - ridge(l, x)) {
      layer = l;
    }
  }
  return layer;
}

float sun_distance(float x, float y) {
  float dx = x - sun_x, dy = (y - sun_y) * static_cast<float>(pixel_aspect);
  return std::sqrt(dx * dx + dy * dy);
}

struct Inks {
  art::IndexSet sky, water, sun;
  uint8_t sun_rim, far_range, far_crest, near_range, near_reflection, far_reflection;
  art::IndexSet glitter;
};

Inks pick_inks(const art::ArtPalette& palette) {
  // Warm and violet ramps only, so that no grey or green step stands among the bands; without
  // the peach ramp too, whose browns would stand as a muddy band between violet and orange.
  const art::IndexSet warm =
      art::join({art::ramp(32, 71), art::ramp(128, 174), art::ramp(191, 206)});
  Inks inks;
  inks.sky = art::trace_gradient(palette, warm, sky_gradient, 80);
  // The water mirrors the sky a shade deeper and cooler: violet under the gold road.
  inks.water = art::trace_gradient(
      palette, warm, [](float t) { return sky_gradient(t * 0.5f) * 0.8f; }, 80);
  inks.sun = art::trace_gradient(palette, warm, sun_gradient, 8);
  inks.sun_rim = art::nearest_index(palette, warm, {63.0f, 63.0f, 54.0f});
  inks.far_range = art::nearest_index(palette, warm, {30.0f, 12.0f, 36.0f});
  inks.far_crest = art::nearest_index(palette, warm, {54.0f, 24.0f, 26.0f});
  inks.near_range = art::nearest_index(palette, warm, {8.0f, 3.0f, 14.0f});
  inks.far_reflection = art::nearest_index(palette, warm, {18.0f, 6.0f, 24.0f});
  inks.near_reflection = art::nearest_index(palette, warm, {4.0f, 1.0f, 9.0f});
  inks.glitter = art::trace_gradient(
      palette, warm,
      [](float t) {
        return art::mix(Rgb{44.0f, 16.0f, 4.0f}, Rgb{63.0f, 56.0f, 26.0f}, t);
      },
      6);
  return inks;
}

// The sky's band at (x, y): down the rows, the bands bowed up around the sun by its glow.
float sky_level(float x, float y) {
  float glow = std::exp(-sun_distance(x, y) / 28.0f);
  return std::clamp(y / horizon + 0.22f * glow, 0.0f, 1.0f);
}

uint8_t above_shore(const Inks& inks, float x, float y) {
  const int layer = range_at(x, y);
  if (layer == 1) {
    return inks.near_range;
  }
  if (layer == 0) {
    // The far range's crest catches the sun: one row lit, on the side towards it.
    const bool crest = range_at(x, y - 1.0f) < 0 && std::abs(x - sun_x) < 60.0f;
    return crest ? inks.far_crest : inks.far_range;
  }
  const float d = sun_distance(x, y);
  if (d < sun_radius) {
    return d > sun_radius - 1.2f
               ? inks.sun_rim
               : art::path_step(inks.sun, (y - (sun_y - sun_radius)) / (2.0f * sun_radius));
  }
  return art::path_step(inks.sky, sky_level(x, y));
}

uint8_t on_the_lake(const Inks& inks, int x, int y) {
  const float depth = static_cast<float>(y - horizon) / (channel_height - horizon);
  // Ripples break the mirror image sideways, in strokes a few pixels long.
  const float ripple =
      (art::value_noise(x / 5.0f, y * 1.0f, 61, noise_lattice) - 0.5f) * (2.0f + depth * 10.0f);
  const float mx = static_cast<float>(x) + ripple;
  const float my = static_cast<float>(2 * horizon - y - 1);
  // The sun's road: gold strokes 2 to 6 pixels long, narrow at the shore, wider and sparser near.
  const float road = 3.0f + 16.0f * depth;
  const float across = std::abs(static_cast<float>(x) - sun_x) / road;
  if (across < 1.0f) {
    const int stroke = x / 4 + (y * 7) % 5;
    const float chance = art::hash01(stroke, y, 63, noise_lattice);
    const float share = (1.0f - across * across) * (0.7f - 0.4f * depth);
    if (chance < share) {
      return art::path_step(inks.glitter, std::clamp(1.0f - across - 0.5f * depth, 0.0f, 1.0f));
    }
  }
  const int layer = range_at(mx, my);
  if (layer == 1) {
    return inks.near_reflection;
  }
  if (layer == 0) {
    return inks.far_reflection;
  }
  return art::path_step(inks.water, sky_level(mx, my));
}

}  // namespace

art::IndexedPicture paint_sunset(const art::ArtPalette& palette) {
  const Inks inks = pick_inks(palette);
  art::IndexedPicture picture(channel_width, channel_height);
  for (int y = 0; y < channel_height; ++y) {
    for (int x = 0; x < channel_width; ++x) {
      picture.at(x, y) = y < horizon
                             ? above_shore(inks, static_cast<float>(x), static_cast<float>(y))
                             : on_the_lake(inks, x, y);
    }
  }
  return picture;
}

}  // namespace television_art
