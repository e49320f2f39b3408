// Channel picture: the classic sine plasma, five interfering waves run up and down one ramp from
// white-gold through fire and wine to violet and magenta. Each value takes the nearest step of the
// ramp as the palette holds it, no dither: clean bands, each meeting the next through a real
// in-between colour.
#include <array>
#include <cmath>

#include "caption_shade.h"
#include "channel_pictures.h"
#include "tools/art/common/dither.h"
#include "tools/art/common/gradient_path.h"
#include "view.h"

namespace television_art {

using art::Rgb;

namespace {

// The ramp, light to dark and over to violet; the plasma runs it there and back.
Rgb gradient(float t) {
  static const std::array<Rgb, 8> stops = {{
      {63.0f, 60.0f, 42.0f},  // white-gold
      {62.0f, 47.0f, 12.0f},  // gold
      {60.0f, 28.0f, 4.0f},   // orange
      {42.0f, 8.0f, 2.0f},    // fire red
      {16.0f, 1.0f, 6.0f},    // wine, almost black
      {20.0f, 4.0f, 28.0f},   // deep violet
      {40.0f, 12.0f, 48.0f},  // violet
      {58.0f, 36.0f, 61.0f},  // orchid
  }};
  const float position = std::clamp(t, 0.0f, 1.0f) * (stops.size() - 1);
  const size_t i = std::min(static_cast<size_t>(position), stops.size() - 2);
  return art::mix(stops[i], stops[i + 1], position - static_cast<float>(i));
}

// The ramp's darkest point, the wine between fire and violet.
constexpr float wine = 4.0f / 7.0f;

// The upper half, where the typewriter writes, stays near the wine.
constexpr CaptionShade plasma_caption{0.2f, 50, 84};

// The plasma's value at a pixel, 0..1 along the ramp and back (0 and 1 white-gold).
float plasma_level(int x, int y) {
  // Display units, so the rings stay round on screen.
  float u = static_cast<float>(x), v = static_cast<float>(y * pixel_aspect);
  float a = std::sin(u / 13.0f);
  float b = std::sin(v / 9.0f + 1.3f);
  float c = std::sin((u + v) / 17.0f + 0.4f);
  float d = std::sin(std::hypot(u - 110.0f, v - 40.0f) / 8.5f);
  float e = std::sin(std::hypot(u - 30.0f, v - 110.0f) / 11.0f);
  float value = (a + b + c + d + e) / 5.0f;  // -1 .. 1
  float cycle = 0.5f + value * 0.9f;
  cycle -= std::floor(cycle);
  return 1.0f - std::abs(2.0f * cycle - 1.0f);
}

}  // namespace

art::IndexedPicture paint_plasma(const art::ArtPalette& palette) {
  // Warm and violet ramps only: a grey or blue step would stand in a band as a speck.
  const art::IndexSet colours =
      art::join({art::ramp(32, 71), art::ramp(118, 127), art::ramp(128, 140), art::ramp(155, 206)});
  const art::IndexSet path = art::trace_gradient(palette, colours, gradient, 96);
  art::IndexedPicture picture(channel_width, channel_height);
  for (int y = 0; y < channel_height; ++y) {
    // Under the caption the waves swing less far from the dark wine: the same ramp, so no seam,
    // but the white-gold and orchid ends stay away from the letters.
    const float reach = caption_keep(plasma_caption, y);
    for (int x = 0; x < channel_width; ++x) {
      const float level = wine + (plasma_level(x, y) - wine) * reach;
      picture.at(x, y) = art::path_step(path, level);
    }
  }
  return picture;
}

}  // namespace television_art
