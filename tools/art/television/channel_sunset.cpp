// Channel picture: the sun setting behind three ranges of mountains over a still lake, pixelled as
// flat shapes and bands: a sky banded from indigo through violet and rose to orange, its band
// edges drawn out into long thin wisps of cloud, a clean disc of a sun in rings of pale yellow and
// orange glow, a pale hazy range in front of the sun, a violet far range and a dark near one, and
// the sun's road on the water in horizontal streaks, a column narrow at the shore and widening
// towards the viewer. The water mirrors the sky darker and calmer than the sky itself; sky and
// water melt from band to band in rows interleaved as scanlines. The sky is darkest at the top,
// where the typewriter writes.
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
// The glow's rings reach this far beyond the disc, in pixels.
constexpr float halo_width = 9.0f;
constexpr int ranges = 3;  // 0 the hazy one before the sun, 1 the far, 2 the near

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

// Height above the shore of range `layer` at column x, in rows.
float ridge(int layer, float x) {
  const float scale[ranges] = {38.0f, 50.0f, 30.0f};
  const float base[ranges] = {13.0f, 6.0f, 2.0f};
  const float amplitude[ranges] = {9.0f, 22.0f, 15.0f};
  const float n = art::ridged_noise(x / scale[layer] + layer * 13.0f, layer * 5.0f, 49 + layer, 5,
                                    noise_lattice);
  return base[layer] + amplitude[layer] * n * n;
}

// Which range stands at (x, y): -1 for none (sky), else the nearest range there.
int range_at(float x, float y) {
  int layer = -1;
  for (int l = 0; l < ranges; ++l) {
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
  art::IndexSet sky, water, sun, glitter;
  uint8_t sun_rim;
  std::array<uint8_t, ranges> range, crest, reflection;
};

// The warm and violet ramps, and the yellows for the sun's glow: no grey or green step stands
// among the bands, nor the peach ramp, whose browns would stand as a muddy band between violet and
// orange.
art::IndexSet warm_colours() {
  return art::join(
      {art::ramp(32, 71), art::ramp(128, 174), art::ramp(191, 206), art::ramp(239, 245)});
}

Inks pick_inks(const art::ArtPalette& palette) {
  const art::IndexSet warm = warm_colours();
  Inks inks;
  inks.sky = art::trace_gradient(palette, warm, sky_gradient, 80);
  // The water mirrors the sky a shade deeper and cooler: violet under the gold road.
  inks.water = art::trace_gradient(
      palette, warm, [](float t) { return sky_gradient(t * 0.6f) * 0.5f; }, 80);
  inks.sun = art::trace_gradient(palette, warm, sun_gradient, 8);
  inks.sun_rim = art::nearest_index(palette, warm, {63.0f, 63.0f, 54.0f});
  // Each range further off is paler and nearer the sky's own colour.
  const std::array<Rgb, ranges> body = {{{50, 22, 40}, {26, 9, 32}, {8, 3, 14}}};
  const std::array<Rgb, ranges> lit = {{{60, 36, 34}, {54, 24, 26}, {8, 3, 14}}};
  // Mirrored in the lake a shade darker and cooler, so no brown of the golds stands in the water.
  const std::array<Rgb, ranges> mirrored = {{{24, 9, 28}, {14, 5, 22}, {9, 3, 17}}};
  for (int l = 0; l < ranges; ++l) {
    inks.range[l] = art::nearest_index(palette, warm, body[l]);
    inks.crest[l] = art::nearest_index(palette, warm, lit[l]);
    inks.reflection[l] = art::nearest_index(palette, warm, mirrored[l]);
  }
  inks.glitter = art::trace_gradient(
      palette, warm,
      [](float t) {
        return art::mix(Rgb{44.0f, 16.0f, 4.0f}, Rgb{63.0f, 58.0f, 30.0f}, t);
      },
      7);
  return inks;
}

// A level along a traced path, between its two nearest steps in whole rows of each: a four-row
// pattern that the tube's scanlines blend, so the bands melt without a checkerboard.
uint8_t row_step(const art::IndexSet& path, float level, int y) {
  constexpr std::array<float, 4> rows = {0.125f, 0.625f, 0.375f, 0.875f};
  const float position = std::clamp(level, 0.0f, 1.0f) * static_cast<float>(path.size() - 1);
  size_t step = static_cast<size_t>(position);
  if (step + 1 < path.size() &&
      position - static_cast<float>(step) > rows[static_cast<size_t>(y) % rows.size()]) {
    ++step;
  }
  return path[step];
}

// The sky's band at (x, y): down the rows, the bands bowed up around the sun by its glow, and
// their edges drawn out sideways into wisps a row or two high.
float sky_level(float x, float y) {
  const float glow = std::exp(-sun_distance(x, y) / 28.0f);
  const float wisp = art::turned_fractal_noise(x / 60.0f, y / 2.0f, 57, 3, noise_lattice) - 0.5f;
  return std::clamp(y / horizon + 0.22f * glow + 0.08f * wisp, 0.0f, 1.0f);
}

// The glow round the disc: rings of pale yellow, then orange, melting into the sky.
uint8_t halo(const art::ArtPalette& palette, const Inks& inks, float x, float y, float d) {
  const float t = (d - sun_radius) / halo_width;
  const Rgb sky = palette.colour(art::path_step(inks.sky, sky_level(x, y)));
  const Rgb ring =
      art::mix(Rgb{63.0f, 60.0f, 36.0f}, Rgb{63.0f, 38.0f, 8.0f}, std::min(1.0f, t * 1.6f));
  return art::nearest_index(palette, warm_colours(), art::mix(ring, sky, t * t));
}

uint8_t above_shore(const art::ArtPalette& palette, const Inks& inks, float x, float y) {
  const int layer = range_at(x, y);
  if (layer >= 0) {
    // A range's crest catches the sun: one row lit, on the side towards it.
    const bool crest = range_at(x, y - 1.0f) < layer && std::abs(x - sun_x) < 60.0f;
    return crest ? inks.crest[layer] : inks.range[layer];
  }
  const float d = sun_distance(x, y);
  if (d < sun_radius) {
    return d > sun_radius - 1.2f
               ? inks.sun_rim
               : art::path_step(inks.sun, (y - (sun_y - sun_radius)) / (2.0f * sun_radius));
  }
  if (d < sun_radius + halo_width) {
    return halo(palette, inks, x, y, d);
  }
  return row_step(inks.sky, sky_level(x, y), static_cast<int>(y));
}

// The sun's road: a column of horizontal streaks under the sun, narrow at the shore and widening
// towards the viewer, each row broken into a few long strokes of orange with gold at their
// middle, the strokes thinning out towards the column's sides.
bool on_the_road(const Inks& inks, int x, int y, uint8_t* ink) {
  const int row = y - horizon;
  const float depth = static_cast<float>(row) / (channel_height - horizon);
  const float half_width = 4.0f + 22.0f * depth;
  const float across = (static_cast<float>(x) - sun_x) / half_width;
  if (std::abs(across) >= 1.0f) {
    return false;
  }
  // Where the strokes stand along the row: a noise stretched sideways, its crests the strokes.
  const float stroke = static_cast<float>(
      art::value_noise(x / (3.0f + 6.0f * depth), row * 2.7f, 62, noise_lattice));
  const float keep = 0.45f + 0.45f * across * across + 0.05f * depth;
  if (stroke < keep) {
    return false;
  }
  *ink = art::path_step(inks.glitter,
                        std::clamp(1.0f - 0.7f * std::abs(across) - 0.4f * depth, 0.0f, 1.0f));
  return true;
}

uint8_t on_the_lake(const Inks& inks, int x, int y) {
  uint8_t ink = 0;
  if (on_the_road(inks, x, y, &ink)) {
    return ink;
  }
  const float depth = static_cast<float>(y - horizon) / (channel_height - horizon);
  // Ripples break the mirror image sideways, in strokes a few pixels long.
  const float ripple =
      (art::value_noise(x / 8.0f, y * 1.0f, 61, noise_lattice) - 0.5f) * (1.5f + depth * 5.0f);
  const float mx = static_cast<float>(x) + ripple;
  const float my = static_cast<float>(2 * horizon - y - 1);
  const int layer = range_at(mx, my);
  if (layer >= 0) {
    return inks.reflection[layer];
  }
  return row_step(inks.water, sky_level(mx, my), y);
}

}  // namespace

art::IndexedPicture paint_sunset(const art::ArtPalette& palette) {
  const Inks inks = pick_inks(palette);
  art::IndexedPicture picture(channel_width, channel_height);
  for (int y = 0; y < channel_height; ++y) {
    for (int x = 0; x < channel_width; ++x) {
      picture.at(x, y) =
          y < horizon ? above_shore(palette, inks, static_cast<float>(x), static_cast<float>(y))
                      : on_the_lake(inks, x, y);
    }
  }
  return picture;
}

}  // namespace television_art
