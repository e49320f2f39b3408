// Channel picture: a spiral in the Mandelbrot set's seahorse valley, coloured by smooth escape
// time through sea blue, ice and gold, the set itself black. The calm part lies at the top, where
// the typewriter writes.
#include <array>
#include <cmath>
#include <complex>

#include "caption_shade.h"
#include "channel_colours.h"
#include "channel_pictures.h"
#include "tools/art/common/dither.h"
#include "view.h"

namespace television_art {

using art::Rgb;

namespace {

constexpr int max_iterations = 1200;

// Smooth escape count of c, or a negative value inside the set.
double escape_time(std::complex<double> c) {
  std::complex<double> z = 0.0;
  for (int i = 0; i < max_iterations; ++i) {
    z = z * z + c;
    double r2 = std::norm(z);
    if (r2 > 256.0) {
      return i + 1 - std::log2(std::log2(r2) * 0.5);
    }
  }
  return -1.0;
}

Rgb colour_of(double n) {
  if (n < 0.0) {
    return {0.0f, 0.0f, 0.0f};
  }
  static const std::array<Rgb, 5> stops = {{
      {1.0f, 2.0f, 10.0f},    // deep blue
      {6.0f, 22.0f, 44.0f},   // sea
      {44.0f, 58.0f, 63.0f},  // ice
      {63.0f, 50.0f, 18.0f},  // gold
      {30.0f, 8.0f, 2.0f},    // ember
  }};
  // Slow bands far out, faster ones close to the set.
  double t = std::sqrt(n) * 1.1;
  t -= std::floor(t / stops.size()) * stops.size();
  size_t i = static_cast<size_t>(t) % stops.size();
  float f = static_cast<float>(t - std::floor(t));
  return art::mix(stops[i], stops[(i + 1) % stops.size()], f);
}

// The calm sea at the top, where the typewriter writes, lies in shadow.
constexpr CaptionShade fractal_caption{0.5f, 40, 72};

art::RgbImage render_fractal(int width, int height) {
  art::RgbImage image(width, height);
  const std::complex<double> centre = {-0.743643887, 0.131825904};
  const double span = 0.0115;  // real axis across the picture
  const double step = span / width;
  constexpr int grid = 3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Rgb sum;
      for (int sy = 0; sy < grid; ++sy) {
        for (int sx = 0; sx < grid; ++sx) {
          double px = x + (sx + 0.5) / grid - width * 0.5;
          double py = (y + (sy + 0.5) / grid - height * 0.5) * pixel_aspect;
          // Imaginary axis downwards: the filaments gather low, the calm sea at the top.
          sum = sum + colour_of(escape_time(centre + std::complex<double>(px * step, py * step)));
        }
      }
      image.at(x, y) = art::clamp_dac(sum * (1.0f / (grid * grid)));
    }
  }
  return image;
}

}  // namespace

art::IndexedPicture paint_fractal(const art::ArtPalette& palette) {
  art::IndexedPicture picture(channel_width, channel_height);
  art::RgbImage image = render_fractal(channel_width, channel_height);
  shade_caption_area(&image, fractal_caption);
  picture.pixels = art::map_image(image, channel_colours(), palette, {});
  return picture;
}

}  // namespace television_art
