// Channel picture: the station's test card. A grey lattice with a circle holding colour bars, the
// Velmarin name plate, a grey scale, frequency gratings and a colour sweep; castellated edges in
// the border. Flat areas take their nearest palette colour, the sweep alone is dithered.
#include <array>
#include <cmath>
#include <string_view>

#include "caption_shade.h"
#include "channel_colours.h"
#include "channel_pictures.h"
#include "plate_letters.h"
#include "tools/art/common/dither.h"
#include "view.h"

namespace television_art {

using art::Rgb;

namespace {

constexpr float cx = 79.0f, cy = 54.0f;
constexpr float radius = 50.0f;  // in pixel widths; the circle is round on screen

const Rgb white = {62.0f, 62.0f, 63.0f}, black = {2.0f, 2.0f, 3.0f}, grey = {26.0f, 26.0f, 28.0f};

// The eight bars at three-quarter strength, as a camera would see a standard chart.
const std::array<Rgb, 8> bars = {{
    {52.0f, 52.0f, 52.0f},
    {50.0f, 48.0f, 6.0f},
    {8.0f, 46.0f, 48.0f},
    {10.0f, 44.0f, 12.0f},
    {46.0f, 10.0f, 46.0f},
    {48.0f, 10.0f, 6.0f},
    {8.0f, 12.0f, 48.0f},
    {3.0f, 3.0f, 4.0f},
}};

// The card dims where the typewriter writes its notice, down to the gratings, and brightens again
// over the next 34 rows: a shade drawn over the card, where a short ramp would read as a fault.
constexpr CaptionShade card_caption{0.55f, 58, 92};

// Behind the notice the lattice lines fade into the grey besides, so that none reads as a line
// struck through the letters; they come back with the same ramp as the card's brightness.
constexpr CaptionShade lattice_caption{0.35f, card_caption.dim_rows, card_caption.clear_from};

bool inside_circle(int x, int y) {
  float dx = x + 0.5f - cx, dy = (y + 0.5f - cy) * static_cast<float>(pixel_aspect);
  return dx * dx + dy * dy < radius * radius;
}

// Outside the circle: grey with a white lattice of squares, castellations at the sides.
Rgb background(int x, int y) {
  if (x < 4 || x >= channel_width - 4) {
    return ((y / 6) % 2 == 0) ? white : black;
  }
  if (y < 2 || y >= channel_height - 2) {
    return black;
  }
  bool line = ((x - 7) % 12 == 0) || ((y - 4) % 10 == 0);
  return line ? art::mix(grey, white, caption_keep(lattice_caption, y)) : grey;
}

// Inside the circle, band by band from the top.
Rgb circle_content(int x, int y, bool* dithered) {
  int row = y - static_cast<int>(cy);
  float left = cx - radius, width = 2.0f * radius;
  float across = (x + 0.5f - left) / width;  // 0..1 over the circle's diameter
  if (row < -26) {
    return bars[static_cast<size_t>(std::clamp(across, 0.0f, 0.999f) * bars.size())];
  }
  if (row < -13) {
    return black;  // the name plate's band; the letters go on afterwards
  }
  if (row < 0) {
    int step = static_cast<int>(std::clamp(across, 0.0f, 0.999f) * 6);
    float level = 2.0f + step * 11.6f;
    return {level, level, level};
  }
  if (row < 12) {
    // Gratings: five blocks of stripes, each finer than the last.
    const int periods[] = {8, 6, 4, 3, 2};
    int block = static_cast<int>(std::clamp(across, 0.0f, 0.999f) * 5);
    int period = periods[block];
    return ((x % period) < period / 2 + (period % 2)) ? white : black;
  }
  if (row < 26) {
    *dithered = true;
    // A sweep through the hues at full saturation.
    float h = across * 6.0f;
    float r = std::clamp(std::abs(h - 3.0f) - 1.0f, 0.0f, 1.0f);
    float g = std::clamp(2.0f - std::abs(h - 2.0f), 0.0f, 1.0f);
    float b = std::clamp(2.0f - std::abs(h - 4.0f), 0.0f, 1.0f);
    return Rgb{r, g, b} * 54.0f + Rgb{4.0f, 4.0f, 4.0f};
  }
  // Bottom: white, split by a black centre line, for the picture's geometry.
  return (std::abs(x + 0.5f - cx) < 1.0f) ? black : white;
}

}  // namespace

art::IndexedPicture paint_test_card(const art::ArtPalette& palette) {
  art::RgbImage image(channel_width, channel_height);
  std::vector<uint8_t> dithered(image.pixels.size(), 0);
  for (int y = 0; y < channel_height; ++y) {
    for (int x = 0; x < channel_width; ++x) {
      bool smooth = false;
      image.at(x, y) = inside_circle(x, y) ? circle_content(x, y, &smooth) : background(x, y);
      dithered[static_cast<size_t>(y) * channel_width + x] = smooth ? 1 : 0;
    }
  }
  // The circle's rim: a white ring two pixels wide on screen.
  for (int y = 0; y < channel_height; ++y) {
    for (int x = 0; x < channel_width; ++x) {
      float dx = x + 0.5f - cx, dy = (y + 0.5f - cy) * static_cast<float>(pixel_aspect);
      float d = std::sqrt(dx * dx + dy * dy);
      if (d >= radius - 1.6f && d < radius + 0.4f) {
        image.at(x, y) = white;
        dithered[static_cast<size_t>(y) * channel_width + x] = 0;
      }
    }
  }
  draw_plate_text(image, "VELMARIN", static_cast<int>(cx), static_cast<int>(cy) - 23, white);
  shade_caption_area(&image, card_caption);

  const art::IndexSet colours = channel_colours();
  art::MapOptions flat;
  flat.dither = art::Dither::none;
  art::MapOptions smooth;
  smooth.dither = art::Dither::ordered;
  smooth.ordered_spread = 8.0f;
  std::vector<uint8_t> flat_pixels = art::map_image(image, colours, palette, flat);
  std::vector<uint8_t> smooth_pixels = art::map_image(image, colours, palette, smooth);
  art::IndexedPicture picture(channel_width, channel_height);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = dithered[i] ? smooth_pixels[i] : flat_pixels[i];
  }
  return picture;
}

}  // namespace television_art
