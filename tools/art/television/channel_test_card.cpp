// Channel picture: the station's test card, filling the whole screen. Its ground is a dark grey
// under a lattice of a lighter grey, from the top of the picture to the bottom, with castellated
// edges at both sides: dark enough everywhere that the notice the typewriter writes over the upper
// half keeps its letters and blue digits clear, lit only where the card's circle stands. The
// circle, whole and centred between the sides below the notice, holds saturated colour bars,
// frequency gratings, the Velmarin name plate, a hue sweep and a grey scale from black to white.
// Every area is flat: greys from the grey ramp alone, the colours each their nearest palette
// colour, no dither.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "channel_colours.h"
#include "channel_pictures.h"
#include "plate_letters.h"
#include "tools/art/common/colour_sets.h"
#include "tools/art/common/dither.h"
#include "view.h"

namespace television_art {

using art::Rgb;

namespace {

// The notice's lines reach the window's rows 2-56; the circle stands below them, round on screen,
// its rim two rows clear of the last line.
constexpr float cx = 79.0f, cy = 84.0f;
constexpr float radius = 29.0f;  // in pixel widths: 24 rows, down to the window's last

// The card's whites are a light grey for the circle; its ground and lattice are dark greys, the
// lattice still 4.5:1 below the notice's blue digits.
const Rgb light = {50.0f, 50.0f, 51.0f}, black = {2.0f, 2.0f, 3.0f}, ground = {6.0f, 6.0f, 7.0f},
          lattice = {15.0f, 15.0f, 16.0f};

// The eight bars at three-quarter strength, as a camera would see a standard chart.
const std::array<Rgb, 8> bars = {{
    {47.0f, 47.0f, 47.0f},
    {47.0f, 47.0f, 0.0f},
    {0.0f, 47.0f, 47.0f},
    {0.0f, 47.0f, 0.0f},
    {47.0f, 0.0f, 47.0f},
    {47.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 47.0f},
    {3.0f, 3.0f, 4.0f},
}};

// The circle's bands, top to bottom, as rows below the centre (negative above it); the grey
// scale fills the rest, down to the rim. The plate's letters are 7 rows tall.
constexpr int bars_until = -10, gratings_until = -5, plate_until = 4, sweep_until = 9;
constexpr int plate_letters_top = -4;
constexpr int grey_steps = 6;

bool inside_circle(int x, int y) {
  float dx = x + 0.5f - cx, dy = (y + 0.5f - cy) * static_cast<float>(pixel_aspect);
  return dx * dx + dy * dy < radius * radius;
}

// Outside the circle: the dark ground with its lattice of squares, and castellations at the
// sides, black and the lattice's grey.
Rgb background(int x, int y) {
  if (x < 3 || x >= channel_width - 3) {
    return ((y / 6) % 2 == 0) ? black : lattice;
  }
  bool line = ((x - 7) % 12 == 0) || ((y - 4) % 10 == 0);
  return line ? lattice : ground;
}

// Half the width of the circle's chord at `row` below the centre, in pixels.
float chord_half(int row) {
  const float dy = static_cast<float>(row) * static_cast<float>(pixel_aspect);
  return std::sqrt(std::max(0.0f, radius * radius - dy * dy));
}

// Where x stands across the chord of `row` (0 at its left end, 1 at its right), or a value
// outside 0..1 beyond it.
float across_chord(int x, int row) {
  const float half = chord_half(row);
  return (x + 0.5f - (cx - half)) / (2.0f * half);
}

// Inside the circle, band by band from the top; `coloured` is set for the hues.
Rgb circle_content(int x, int y, bool* coloured) {
  const int row = y - static_cast<int>(cy);
  if (row < bars_until) {
    // Eight bars across the band's widest chord, so that the rim trims the outer ones evenly.
    *coloured = true;
    const float along = std::clamp(across_chord(x, bars_until - 1), 0.0f, 0.999f);
    return bars[static_cast<size_t>(along * bars.size())];
  }
  if (row < gratings_until) {
    // Gratings: five blocks of stripes, each finer than the last.
    const int periods[] = {8, 6, 4, 3, 2};
    const float along = std::clamp(across_chord(x, gratings_until - 1), 0.0f, 0.999f);
    const int period = periods[static_cast<int>(along * 5)];
    return ((x % period) < period / 2 + (period % 2)) ? light : black;
  }
  if (row < plate_until) {
    return black;  // the name plate's band; the letters go on afterwards
  }
  if (row < sweep_until) {
    // A sweep through the hues at full saturation, in twelve steps across the band's narrowest
    // chord, so that every step is whole on every row and none is cut to a sliver by the rim.
    const float along = across_chord(x, sweep_until - 1);
    if (along < 0.0f || along >= 1.0f) {
      return light;
    }
    *coloured = true;
    float h = std::floor(along * 12.0f) / 2.0f;
    float r = std::clamp(std::abs(h - 3.0f) - 1.0f, 0.0f, 1.0f);
    float g = std::clamp(2.0f - std::abs(h - 2.0f), 0.0f, 1.0f);
    float b = std::clamp(2.0f - std::abs(h - 4.0f), 0.0f, 1.0f);
    return Rgb{r, g, b} * 54.0f + Rgb{4.0f, 4.0f, 4.0f};
  }
  // Bottom: the grey scale, black to white across the band's top chord, split by a centre line
  // for the picture's geometry, black on the light steps.
  const float along = std::clamp(across_chord(x, sweep_until), 0.0f, 0.999f);
  const int step = static_cast<int>(along * grey_steps);
  if (std::abs(x + 0.5f - cx) < 1.0f) {
    return black;
  }
  const float level = 2.0f + 60.0f * static_cast<float>(step) / (grey_steps - 1);
  return {level, level, level};
}

}  // namespace

art::IndexedPicture paint_test_card(const art::ArtPalette& palette) {
  art::RgbImage image(channel_width, channel_height);
  std::vector<uint8_t> coloured(image.pixels.size(), 0);
  for (int y = 0; y < channel_height; ++y) {
    for (int x = 0; x < channel_width; ++x) {
      bool hue = false;
      image.at(x, y) = inside_circle(x, y) ? circle_content(x, y, &hue) : background(x, y);
      coloured[static_cast<size_t>(y) * channel_width + x] = hue ? 1 : 0;
    }
  }
  // The circle's rim: a light ring two pixels wide on screen.
  for (int y = 0; y < channel_height; ++y) {
    for (int x = 0; x < channel_width; ++x) {
      float dx = x + 0.5f - cx, dy = (y + 0.5f - cy) * static_cast<float>(pixel_aspect);
      float d = std::sqrt(dx * dx + dy * dy);
      if (d >= radius - 1.6f && d < radius + 0.4f) {
        image.at(x, y) = light;
        coloured[static_cast<size_t>(y) * channel_width + x] = 0;
      }
    }
  }
  draw_plate_text(image, "VELMARIN", static_cast<int>(cx), static_cast<int>(cy) + plate_letters_top,
                  light);

  art::MapOptions flat;
  flat.dither = art::Dither::none;
  art::IndexedPicture picture(channel_width, channel_height);
  picture.pixels =
      art::map_regions(image, coloured, {art::ramp(74, 89), channel_colours()}, palette, flat);
  return picture;
}

}  // namespace television_art
