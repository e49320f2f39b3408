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

constexpr Rgb moonlight{50, 54, 63}, deep{1, 2, 8}, ripple_light{9, 8, 22};

// The row of the upper picture that water row `row` mirrors, were the water still.
constexpr int mirrored_row(int row) {
  return (city_rows - 1) - row;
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
  return std::clamp((face - (0.42 + 0.16 * near)) * 5.0, 0.0, 1.0);
}

// The brightest window light that the water at (x, row) catches: windows mirrored a few rows
// above the point (a reflection stretches toward the viewer), smeared a pixel or two sideways
// along the wave.
Rgb window_light(const CityRender& city, int sx, int row, double near) {
  const int reach = near < 0.3 ? 1 : 2;
  constexpr int length = 3;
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
          static_cast<float>(1.0 - 0.7 * v / (length + 1.0)) * (k == 0 ? 0.6f : 0.45f);
      const Rgb seen = city.image.at(x, source) * fall;
      if (luma(seen) > luma(best)) {
        best = seen;
      }
    }
  }
  return best;
}

// The street lamps' reflections: a column of short warm dashes from the foot of the quay down,
// fading and widening a little with distance.
Rgb lamp_light(int x, int row) {
  constexpr int length = 18;
  if (row < 1 || row > length) {
    return {};
  }
  const int from_lamp = from_nearest_lamp(x);
  const int half = row < 8 ? 1 : 2;
  if (std::abs(from_lamp) > half) {
    return {};
  }
  const double dash = fractal_noise(x * 0.3, row * 1.5, 23u, 2);
  const double on = std::clamp((dash - 0.38) * 6.0, 0.0, 1.0);
  const float fade = static_cast<float>((1.0 - 0.65 * row / length) * on);
  return (from_lamp == 0 ? Rgb{63, 54, 30} : Rgb{52, 36, 12}) * fade;
}

}  // namespace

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
      // Faint long ripples on the near water, brighter in the moon's light.
      if (near > 0.35) {
        const double ripple = fractal_noise(x * 0.012, row * 0.55, 31u, 2);
        const double line = std::clamp(1.0 - std::abs(ripple - 0.5) * 40.0, 0.0, 1.0);
        const double under_moon = std::exp(-std::pow((x - moon_x) / 40.0, 2.0));
        colour = colour + ripple_light * static_cast<float>(line * (0.6 + 0.6 * under_moon) *
                                                            smoothstep(0.35, 0.55, near));
      }
      colour = mix(colour, moonlight, static_cast<float>(moon_glitter(x, row, near)));
      water.at(x, row) = clamp_dac(colour);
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
