#include "tools/art/opening_finale/finale_lower_art.h"

#include <algorithm>
#include <cmath>

#include "tools/art/common/dither.h"
#include "tools/art/common/noise.h"
#include "tools/art/opening_finale/finale_colours.h"
#include "tools/art/opening_finale/night_city.h"

namespace art {

namespace {

constexpr Rgb moonlight{50, 54, 63};

// The moon's glitter path: short bright dashes on the wave faces under the moon, a thin line at
// the far waterline widening and breaking up toward the viewer.
double moon_glitter(int x, int row, double near) {
  const double width = 1.5 + 15.0 * near;
  const double path = std::exp(-std::pow((x - moon_x) / width, 2.0));
  const double dash = fractal_noise(x * 0.25, row * 1.4, 17u, 2);  // stretched sideways
  const double threshold = 0.72 - 0.22 * path;
  return std::clamp((dash - threshold) * 6.0, 0.0, 1.0) * path;
}

}  // namespace

IndexedPicture render_finale_lower(const ArtPalette& palette) {
  const CityRender city = render_night_city();
  RgbImage water(finale_lower_width, finale_lower_rows);
  const Rgb deep{1, 2, 8};
  for (int row = 0; row < finale_lower_rows; ++row) {
    // Nearer water (lower on the screen) has bigger waves and mirrors less.
    const double near = static_cast<double>(row) / finale_lower_rows;
    const double amplitude = 0.6 + 5.0 * near * near;
    const double mirror = 0.78 - 0.38 * near;
    for (int x = 0; x < finale_lower_width; ++x) {
      const double swell =
          std::sin(row * 0.85 + x * 0.02 + 3.0 * value_noise(x * 0.03, row * 0.2, 12u));
      const double chop = fractal_noise(x * 0.08, row * 0.7, 13u, 3) - 0.5;
      const double sx = x + amplitude * (swell * 0.7 + chop * 1.6);
      // Each row mirrors the row as far above the waterline, jittered up and down by the waves.
      const double sr = (city_rows - 1) - row * 1.05 - std::abs(chop) * (2.0 + 6.0 * near);
      const int ix = std::clamp(static_cast<int>(std::lround(sx)), 0, city_width - 1);
      const int ir = std::clamp(static_cast<int>(std::lround(sr)), 0, city_rows - 1);
      const CityLayer layer = city.layers[static_cast<size_t>(ir) * city_width + ix];
      // Stars are too faint to survive the ripples: the water mirrors the sky without them.
      const bool sky = layer == CityLayer::sky || layer == CityLayer::moon;
      Rgb seen = sky ? night_sky(sx, sr) : city.image.at(ix, ir);
      if (layer == CityLayer::light) {
        seen = seen * 1.3f;  // lamps stay bright in the water, long after the walls go dark
      } else if (luma(seen) > 30) {
        // Choppy water shows no image of the moon's disc, only the glitter path below.
        seen = seen * 0.3f;
      }
      Rgb colour = mix(deep, seen, static_cast<float>(mirror));
      // Lamps stretch into short shimmering streaks: a wave face a few rows off still catches
      // a window above, more faintly the farther it is.
      Rgb streak;
      for (int k = -4; k <= 4; ++k) {
        const int sr2 = ir + k;
        if (k == 0 || sr2 < 0 || sr2 >= city_rows) {
          continue;
        }
        if (city.layers[static_cast<size_t>(sr2) * city_width + ix] == CityLayer::light) {
          const float fall = static_cast<float>(1.0 - std::abs(k) / 5.0);
          const Rgb lamp = city.image.at(ix, sr2) * (fall * 0.75f);
          if (luma(lamp) > luma(streak)) {
            streak = lamp;
          }
        }
      }
      if (luma(streak) > luma(colour)) {
        colour = mix(colour, streak, static_cast<float>(mirror));
      }
      // Crests glint in moonlight: thin bright dashes where the waves tip toward the eye.
      const double crest = std::clamp((swell + chop * 1.4 - 1.05) * 4.0, 0.0, 1.0);
      const double under_moon = std::exp(-std::pow((x - moon_x) / (8.0 + 30.0 * near), 2.0));
      colour = colour + Rgb{10, 14, 22} * static_cast<float>(crest * (0.25 + 0.9 * under_moon));
      colour = mix(colour, moonlight, static_cast<float>(moon_glitter(x, row, near)));
      water.at(x, row) = clamp_dac(colour);
    }
  }
  const IndexSet colours =
      join({finale_sky_colours(), finale_wall_colours(), finale_light_colours()});
  MapOptions options;
  options.dither = Dither::diffusion;
  IndexedPicture picture(finale_lower_width, finale_lower_rows);
  picture.pixels = map_image(water, colours, palette, options);
  return picture;
}

}  // namespace art
