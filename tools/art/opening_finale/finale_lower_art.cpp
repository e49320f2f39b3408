#include "tools/art/opening_finale/finale_lower_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/common/dither.h"
#include "tools/art/common/noise.h"
#include "tools/art/common/vec3.h"
#include "tools/art/opening_finale/finale_colours.h"
#include "tools/art/opening_finale/night_city.h"

namespace art {

namespace {

constexpr Rgb moonlight{50, 54, 63}, deep{1, 2, 8};
// The sky caught on the wave faces: the body of a ripple, and the crest that catches the most.
constexpr Rgb ripple_light{7, 7, 19}, crest_light{16, 17, 32};

// The row of the upper picture that water row `row` mirrors. The water is never still: its waves
// stretch every reflection toward the viewer, a third longer than what stands above, so the
// tallest towers and the lamps reach down into the nearest water.
constexpr double reflection_stretch = 0.75;
int mirrored_row(int row) {
  return (city_rows - 1) - static_cast<int>(std::lround(row * reflection_stretch));
}

// How much of a ripple's light the water at (x, row) shows, and whether it is the crest: short
// dashes near the horizon, growing with nearness to strokes several pixels long with a brighter
// crest in their middle, as the waves grow in perspective.
struct Ripple {
  double amount;
  bool crest;
};
Ripple ripple(int x, int row, double near) {
  const int length = 1 + static_cast<int>(near * near * 8.0);
  const int cell = 4 * length + 8;  // one dash at most in each stretch of this many columns
  const int shift = static_cast<int>(hash01(row, 7, 33u) * cell);  // rows do not line up
  const int index = (x + shift) / cell, offset = (x + shift) % cell;
  if (hash01(index, row, 34u) > 0.2 + 0.25 * near) {
    return {0.0, false};
  }
  const int start = static_cast<int>(hash01(index, row, 35u) * (cell - length));
  if (offset < start || offset >= start + length) {
    return {0.0, false};
  }
  const int middle = 2 * (offset - start) - (length - 1);  // twice the distance to the middle
  const bool crest = length >= 4 && std::abs(middle) <= length / 2;
  return {0.35 + 0.45 * near, crest};
}

// The moon's glitter path: short horizontal dashes under the moon, a thin line at the far
// waterline widening toward the viewer.
double moon_glitter(int x, int row, double near) {
  const double width = 2.0 + 13.0 * near;
  const double path = std::exp(-std::pow((x - moon_x) / width, 2.0));
  const double dash = fractal_noise(x * 0.12, row * 1.3, 17u, 2);  // stretched sideways
  const double threshold = 0.70 - 0.2 * path;
  return std::clamp((dash - threshold) * 6.0, 0.0, 1.0) * path;
}

// A lamp's or window's light caught on a wave face: strokes a few pixels long, broken up, shorter
// and sparser toward the viewer. Returns how much of the light the water at (x, row) shows.
double wave_face(int x, int row, double near) {
  const double face = fractal_noise(x * 0.16, row * 1.2, 21u, 2);
  return std::clamp((face - (0.47 + 0.2 * near)) * 5.0, 0.0, 1.0);
}

// The brightest window light that the water at (x, row) catches: windows mirrored a few rows
// above the point (a reflection stretches toward the viewer), smeared a pixel or two sideways
// along the wave.
Rgb window_light(const CityRender& city, int sx, int row, double near) {
  const int reach = near < 0.3 ? 1 : 2;
  const int length = 3 + static_cast<int>(near * 3.0);  // longer streaks nearer
  Rgb best;
  for (int k = -reach; k <= reach; ++k) {
    const int x = sx + k;
    if (x < 0 || x >= city_width) {
      continue;
    }
    for (int v = 0; v <= length; ++v) {
      const int source = mirrored_row(row) + v;
      if (source < 0 || source >= quay_top ||
          city.layers[static_cast<size_t>(source) * city_width + x] != CityLayer::light) {
        continue;
      }
      const float fall =
          static_cast<float>(1.0 - 0.7 * v / (length + 1.0)) * (k == 0 ? 0.55f : 0.4f);
      const Rgb seen = city.image.at(x, source) * fall;
      if (luma(seen) > luma(best)) {
        best = seen;
      }
    }
  }
  return best;
}

// The street lamps' reflections: a column of short warm dashes from the foot of the quay down
// into the nearest water, widening and breaking up as the waves grow.
Rgb lamp_light(int x, int row) {
  constexpr int length = 64;
  if (row < 1 || row > length) {
    return {};
  }
  const int from_lamp = from_nearest_lamp(x);
  const int half = 1 + row / 14;
  if (std::abs(from_lamp) > half) {
    return {};
  }
  const double dash = fractal_noise(x * 0.3, row * 1.5, 23u, 2);
  const double on = std::clamp((dash - 0.38 - 0.2 * row / length) * 6.0, 0.0, 1.0);
  const float fade = static_cast<float>((1.0 - 0.7 * row / length) * on);
  return (from_lamp == 0 ? Rgb{63, 54, 30} : Rgb{52, 36, 12}) * fade;
}

}  // namespace

// The water's nearest rows darken into the black rows under the picture, so the screen's foot
// has no hard step, and the sign's mirrored rail, which falls there, sinks into the dark.
double toward_screen_foot(int row) {
  constexpr int fade_rows = 12;
  const double light = smoothstep(0.0, fade_rows, finale_lower_rows - 1 - row);
  return light * light;
}

IndexedPicture render_finale_lower(const ArtPalette& palette) {
  const CityRender city = render_night_city();
  RgbImage water(finale_lower_width, finale_lower_rows);
  // Which pixels show a light's reflection: those take warm colours only, so that a dimmed lamp
  // does not fall onto a grey or a blue of the water's own colours.
  enum Region : uint8_t { calm, lit };
  std::vector<uint8_t> regions(static_cast<size_t>(finale_lower_width) * finale_lower_rows, calm);
  for (int row = 0; row < finale_lower_rows; ++row) {
    // Nearer water (lower on the screen) has longer waves and mirrors less.
    const double near = static_cast<double>(row) / finale_lower_rows;
    const double sway = 0.4 + 2.6 * near;
    const double mirror = 0.72 - 0.5 * near;
    for (int x = 0; x < finale_lower_width; ++x) {
      // The waves shift each row sideways as a whole stretch, so the mirror image breaks into
      // horizontal strokes instead of zig-zags.
      const double shift = (fractal_noise(x * 0.03, row * 0.9, 13u, 2) - 0.5) * 2.0 * sway;
      const double sx = x + shift;
      const int ix = std::clamp(static_cast<int>(std::lround(sx)), 0, city_width - 1);
      const int ir = std::clamp(mirrored_row(row), 0, city_rows - 1);
      const CityLayer layer = city.layers[static_cast<size_t>(ir) * city_width + ix];
      Rgb seen;
      if (layer == CityLayer::wall || layer == CityLayer::light) {
        seen = city.image.at(ix, ir) * 0.5f;  // walls mirror darker than they stand
      } else if (ir >= glow_top) {
        seen = night_sky(sx, ir) * 0.8f;  // the city's glow on the sky
      }  // higher sky: too faint for the water to show, deep water only
      Rgb colour = mix(deep, seen, static_cast<float>(mirror));
      const Rgb light =
          window_light(city, ix, row, near) * static_cast<float>(wave_face(x, row, near));
      uint8_t& region = regions[static_cast<size_t>(row) * finale_lower_width + x];
      if (luma(light) > luma(colour)) {
        colour = mix(colour, light, static_cast<float>(0.35 + 0.6 * mirror));
        region = lit;
      }
      const Rgb lamp = lamp_light(x, row);
      if (luma(lamp) > luma(colour)) {
        colour = lamp;
        region = lit;
      }
      // The ripples on calm water, brighter in the moon's light.
      if (region == calm) {
        const Ripple wave = ripple(x, row, near);
        const double under_moon = std::exp(-std::pow((x - moon_x) / 50.0, 2.0));
        colour = colour + (wave.crest ? crest_light : ripple_light) *
                              static_cast<float>(wave.amount * (0.7 + 0.5 * under_moon));
      }
      colour = mix(colour, moonlight, static_cast<float>(moon_glitter(x, row, near)));
      water.at(x, row) = clamp_dac(colour * static_cast<float>(toward_screen_foot(row)));
    }
  }
  const IndexSet calm_colours =
      join({finale_sky_colours(), finale_wall_colours(), finale_light_colours()});
  MapOptions options;
  options.dither = Dither::none;  // clean strokes, no speckle between them
  IndexedPicture picture(finale_lower_width, finale_lower_rows);
  picture.pixels =
      map_regions(water, regions, {calm_colours, finale_warm_light_colours()}, palette, options);
  return picture;
}

}  // namespace art
