// Channel picture: the sun setting behind three ranges of mountains, each paler with distance, over
// a still lake that mirrors sky and sun in broken ripples. The sky is darkest at the top, where
// the typewriter writes.
#include <algorithm>
#include <cmath>

#include "channel_colours.h"
#include "channel_pictures.h"
#include "tools/art/common/dither.h"
#include "tools/art/common/noise.h"
#include "view.h"

namespace television_art {

using art::Rgb;

namespace {

constexpr float horizon = 78.0f;  // the lake's shore line, in rows
constexpr float sun_x = 96.0f, sun_y = 66.0f, sun_radius = 13.0f;

Rgb sky(float x, float y) {
  float t = std::clamp(y / horizon, 0.0f, 1.0f);  // 0 at the top, 1 at the horizon
  Rgb c = t < 0.45f ? art::mix(Rgb{4.0f, 2.0f, 14.0f}, Rgb{28.0f, 8.0f, 30.0f}, t / 0.45f)
          : t < 0.8f
              ? art::mix(Rgb{28.0f, 8.0f, 30.0f}, Rgb{58.0f, 22.0f, 18.0f}, (t - 0.45f) / 0.35f)
              : art::mix(Rgb{58.0f, 22.0f, 18.0f}, Rgb{63.0f, 48.0f, 20.0f}, (t - 0.8f) / 0.2f);
  float dx = x - sun_x, dy = (y - sun_y) * static_cast<float>(pixel_aspect);
  float d = std::sqrt(dx * dx + dy * dy);
  // The glow around the sun, and thin clouds lit from below.
  c = c + Rgb{20.0f, 12.0f, 4.0f} * std::exp(-d / 22.0f);
  float streak = art::turned_fractal_noise(x / 40.0f, y / 4.0f, 41, 4, noise_lattice);
  float band =
      std::clamp((streak - 0.55f) * 4.0f, 0.0f, 1.0f) * std::clamp((t - 0.3f) * 2.0f, 0.0f, 1.0f);
  c = art::mix(c, Rgb{63.0f, 34.0f, 30.0f} * (0.6f + 0.4f * t), band * 0.7f);
  if (d < sun_radius) {
    float core = 1.0f - d / sun_radius;
    c = art::mix(Rgb{63.0f, 54.0f, 24.0f}, Rgb{63.0f, 62.0f, 48.0f}, std::sqrt(core));
  }
  return c;
}

// Height above the horizon of range `layer` (0 farthest) at column x, in rows.
float ridge(int layer, float x) {
  const float scale[] = {60.0f, 42.0f, 30.0f};
  const float base[] = {10.0f, 6.0f, 1.0f};
  const float amplitude[] = {20.0f, 26.0f, 18.0f};
  float n = art::ridged_noise(x / scale[layer] + layer * 13.0f, layer * 5.0f, 50 + layer, 5,
                              noise_lattice);
  return base[layer] + amplitude[layer] * n * n;
}

Rgb mountain(int layer, float x, float y, float top) {
  const Rgb far = {34.0f, 12.0f, 30.0f}, middle = {18.0f, 6.0f, 20.0f}, near = {5.0f, 2.0f, 8.0f};
  Rgb c = layer == 0 ? far : (layer == 1 ? middle : near);
  // Rim light on the crests facing the sun.
  float below = y - top;
  float rim = std::exp(-below / 1.6f) * std::clamp(1.0f - std::abs(x - sun_x) / 90.0f, 0.0f, 1.0f);
  float haze = std::clamp((horizon - y) / 30.0f, 0.0f, 1.0f);
  c = art::mix(c, c * 0.7f + Rgb{6.0f, 2.0f, 4.0f}, 1.0f - haze);
  return c + Rgb{40.0f, 18.0f, 6.0f} * (rim * (0.8f - 0.3f * layer));
}

Rgb scene(float x, float y) {
  Rgb c = sky(x, y);
  for (int layer = 0; layer < 3; ++layer) {
    float top = horizon - ridge(layer, x);
    if (y >= top) {
      c = mountain(layer, x, y, top);
    }
  }
  return c;
}

art::RgbImage render_sunset(int width, int height) {
  art::RgbImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float fx = static_cast<float>(x), fy = static_cast<float>(y);
      Rgb c;
      if (fy < horizon) {
        c = scene(fx + 0.25f, fy) * 0.5f + scene(fx + 0.75f, fy + 0.5f) * 0.5f;
      } else {
        // The lake: the scene mirrored about the shore, the image broken sideways by ripples
        // that grow closer to the viewer, and darkened by the water's own depth.
        float depth = (fy - horizon) / (height - horizon);
        float ripple = (art::turned_fractal_noise(fx / 14.0f, fy / (1.0f + depth * 2.0f), 61, 3,
                                                  noise_lattice) -
                        0.5f) *
                       (3.0f + depth * 12.0f);
        float mirror_y = 2.0f * horizon - fy - 1.0f;
        c = scene(fx + ripple, mirror_y) * (0.72f - 0.3f * depth);
        float glitter = art::turned_fractal_noise(fx / 3.0f, fy * 1.5f, 62, 2, noise_lattice);
        float column = std::exp(-std::pow((fx - sun_x) / (10.0f + 20.0f * depth), 2.0f));
        if (glitter > 0.62f) {
          c = c + Rgb{44.0f, 26.0f, 8.0f} * (column * (glitter - 0.62f) * 3.0f);
        }
        c = c + Rgb{1.0f, 0.5f, 4.0f};
      }
      image.at(x, y) = art::clamp_dac(c);
    }
  }
  return image;
}

}  // namespace

art::IndexedPicture paint_sunset(const art::ArtPalette& palette) {
  art::IndexedPicture picture(channel_width, channel_height);
  picture.pixels =
      art::map_image(render_sunset(channel_width, channel_height), channel_colours(), palette, {});
  return picture;
}

}  // namespace television_art
