// Channel picture: the classic sine plasma, four interfering waves run through a looping gradient
// of violet, magenta, fire and gold, with a soft vignette like the glow of a tube.
#include <array>
#include <cmath>

#include "caption_shade.h"
#include "channel_colours.h"
#include "channel_pictures.h"
#include "tools/art/common/dither.h"
#include "view.h"

namespace television_art {

using art::Rgb;

namespace {

// The gradient the plasma's value runs through, as a loop: it ends where it starts.
Rgb gradient(float t) {
  static const std::array<Rgb, 6> stops = {{
      {4.0f, 2.0f, 16.0f},    // deep violet
      {36.0f, 6.0f, 42.0f},   // purple
      {60.0f, 18.0f, 36.0f},  // magenta-rose
      {63.0f, 44.0f, 10.0f},  // gold
      {40.0f, 14.0f, 4.0f},   // ember
      {10.0f, 16.0f, 40.0f},  // night blue
  }};
  t -= std::floor(t);
  float position = t * stops.size();
  size_t i = static_cast<size_t>(position) % stops.size();
  float f = position - std::floor(position);
  f = f * f * (3.0f - 2.0f * f);  // linger on the stops, sweep between them
  return art::mix(stops[i], stops[(i + 1) % stops.size()], f);
}

// The upper half, where the typewriter writes, glows lower.
constexpr CaptionShade plasma_caption{0.65f, 40, 75};

art::RgbImage render_plasma(int width, int height) {
  art::RgbImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Display units, so the rings stay round on screen.
      float u = static_cast<float>(x), v = static_cast<float>(y * pixel_aspect);
      float a = std::sin(u / 13.0f);
      float b = std::sin(v / 9.0f + 1.3f);
      float c = std::sin((u + v) / 17.0f + 0.4f);
      float d = std::sin(std::hypot(u - 110.0f, v - 40.0f) / 8.5f);
      float e = std::sin(std::hypot(u - 30.0f, v - 110.0f) / 11.0f);
      float value = (a + b + c + d + e) / 5.0f;  // -1 .. 1
      Rgb colour = gradient(0.5f + value * 0.9f);
      float cx = (u / width - 0.5f) * 2.0f, cy = (v / (height * 1.2f) - 0.5f) * 2.0f;
      float vignette = 1.0f - 0.28f * (cx * cx + cy * cy);
      image.at(x, y) = art::clamp_dac(colour * vignette);
    }
  }
  return image;
}

}  // namespace

art::IndexedPicture paint_plasma(const art::ArtPalette& palette) {
  art::IndexedPicture picture(channel_width, channel_height);
  art::MapOptions options;
  options.dither = art::Dither::ordered;
  options.ordered_spread = 6.0f;
  art::RgbImage image = render_plasma(channel_width, channel_height);
  shade_caption_area(&image, plasma_caption);
  picture.pixels = art::map_image(image, channel_colours(), palette, options);
  return picture;
}

}  // namespace television_art
