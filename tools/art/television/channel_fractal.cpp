// Channel picture: a spiral in the Mandelbrot set's seahorse valley, coloured by smooth escape
// time through sea blue, ice and gold, the set itself black. The calm part lies at the top, where
// the typewriter writes.
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

#include "caption_shade.h"
#include "channel_pictures.h"
#include "tools/art/common/colour_sets.h"
#include "tools/art/common/dither.h"
#include "tools/art/common/gradient_path.h"
#include "tools/art/common/vec3.h"
#include "view.h"

namespace television_art {

using art::Rgb;

namespace {

constexpr int max_iterations = 1200;

// Smooth escape count of c; inside the set, minus one less the nearest the orbit came to the
// origin (from -1 down to -3), so that the set's body can glow faintly rather than stand as a hole.
double escape_time(std::complex<double> c) {
  std::complex<double> z = 0.0;
  double nearest = 2.0;
  for (int i = 0; i < max_iterations; ++i) {
    z = z * z + c;
    double r2 = std::norm(z);
    if (r2 > 256.0) {
      return i + 1 - std::log2(std::log2(r2) * 0.5);
    }
    nearest = std::min(nearest, std::sqrt(r2));
  }
  return -1.0 - std::min(nearest, 2.0);
}

const std::array<Rgb, 5> stops = {{
    {1.0f, 2.0f, 10.0f},    // deep blue
    {6.0f, 22.0f, 44.0f},   // sea
    {36.0f, 52.0f, 63.0f},  // ice blue
    {63.0f, 50.0f, 18.0f},  // gold
    {30.0f, 8.0f, 2.0f},    // ember
}};

// The bands' colours once round, ember back to the deep blue.
Rgb band_gradient(float t) {
  const float position = t * stops.size();
  const size_t i = std::min(static_cast<size_t>(position), stops.size() - 1);
  return art::mix(stops[i], stops[(i + 1) % stops.size()], position - static_cast<float>(i));
}

Rgb colour_of(double n) {
  if (n < 0.0) {
    // The set's body: a deep blue that darkens where its orbits stay close to the origin, the
    // sea's own colour kept faint, so the body reads as deep water inside the spirals.
    const float near = static_cast<float>(std::clamp((-1.0 - n) / 0.6, 0.0, 1.0));
    return art::mix(stops[0] * 1.2f, stops[1] * 0.9f, near * near);
  }
  // Slow bands far out, faster ones close to the set.
  double t = std::sqrt(n) * 1.1 / stops.size();
  return band_gradient(static_cast<float>(t - std::floor(t)));
}

// The calm sea at the top, where the typewriter writes, lies in shadow; deepest behind the first
// three lines, the first of which names the channel in the blue of the font's digits, so that
// blue on blue still stands out and no gold filament speckles the lines.
constexpr CaptionShade fractal_caption{0.5f, 40, 72};
constexpr CaptionShade title_caption{0.25f, 22, 30};

void shade_fractal_caption(art::RgbImage* image) {
  for (int y = 0; y < image->height; ++y) {
    const float keep = std::min(caption_keep(fractal_caption, y), caption_keep(title_caption, y));
    for (int x = 0; x < image->width; ++x) {
      image->at(x, y) = image->at(x, y) * keep;
    }
  }
}

art::RgbImage render_fractal(int width, int height) {
  art::RgbImage image(width, height);
  const std::complex<double> centre = {-0.743643887, 0.131825904};
  const double span = 0.0115;  // real axis across the picture
  const double step = span / width;
  constexpr int grid = 3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Rgb sum;
      std::array<Rgb, grid * grid> samples;
      for (int sy = 0; sy < grid; ++sy) {
        for (int sx = 0; sx < grid; ++sx) {
          double px = x + (sx + 0.5) / grid - width * 0.5;
          double py = (y + (sy + 0.5) / grid - height * 0.5) * pixel_aspect;
          // Imaginary axis downwards: the filaments gather low, the calm sea at the top.
          Rgb c = colour_of(escape_time(centre + std::complex<double>(px * step, py * step)));
          samples[static_cast<size_t>(sy * grid + sx)] = c;
          sum = sum + c;
        }
      }
      Rgb mean = sum * (1.0f / (grid * grid));
      // Where filaments crowd finer than a pixel, their bands blend to grey: there the pixel
      // sinks into the deep blue instead, the more the samples disagree.
      float spread = 0.0f;
      for (const Rgb& c : samples) {
        spread += art::luma(c - mean) * art::luma(c - mean);
      }
      float crowd = static_cast<float>(
          art::smoothstep(150.0, 500.0, spread / static_cast<float>(samples.size())));
      image.at(x, y) = art::clamp_dac(art::mix(mean, stops[0] * (1.0f + 3.0f * crowd), crowd));
    }
  }
  return image;
}

}  // namespace

art::IndexedPicture paint_fractal(const art::ArtPalette& palette) {
  art::IndexedPicture picture(channel_width, channel_height);
  art::RgbImage image = render_fractal(channel_width, channel_height);
  shade_fractal_caption(&image);
  // Only the bands' own colours, traced through the palette at the glows the picture shows, and
  // no dither: where filaments crowd, a pixel takes the band nearest their blend, never a grey.
  const art::IndexSet band_colours =
      art::join({art::ramp(32, 73), art::ramp(90, 105), art::ramp(155, 174), art::ramp(207, 245)});
  art::IndexSet colours = {0};
  for (float glow : {1.0f, 0.8f, 0.65f, 0.5f}) {
    const art::IndexSet path = art::trace_gradient(
        palette, band_colours, [glow](float t) { return band_gradient(t) * glow; }, 90);
    colours.insert(colours.end(), path.begin(), path.end());
  }
  art::MapOptions options;
  options.dither = art::Dither::none;
  picture.pixels = art::map_image(image, colours, palette, options);
  return picture;
}

}  // namespace television_art
