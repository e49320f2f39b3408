#include "tools/art/opening_finale/logo_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/content/content_layout.h"

namespace art {

namespace {

// Velmarin's mark: a ship, black against the setting sun, on the horizon that cuts the disc flat,
// and the sun's path on the sea below. The ripple slides every row of the logo sideways on its
// own, so the mark lives in its rows: the ship's strokes are at least three pixels thick and its
// rows overlap widely, so under the shear it rolls instead of breaking into flecks; inside a row
// the colour changes only in runs (a glow, never a dither), which the shear keeps whole.

// The listed colours from the hot glow on the horizon out to the disc's dark red rim. The
// eighth, an olive yellow, would read as a green tinge among the fire; the mark leaves it out.
constexpr std::array<uint8_t, 7> fire = {72, 59, 60, 62, 39, 42, 46};
constexpr int hottest = 0, reddest = 4, rim = 5, darkest = 6;

constexpr int first_column = content::logo_blank_left;
constexpr int last_column = logo_width - 1 - content::logo_blank_right;
constexpr double centre_x = (first_column + last_column + 1) / 2.0;
constexpr double pixel_aspect = 1.2;  // mode 13h pixels are taller than wide

// The sun: a disc as wide as the columns allow, its top on row 0, cut flat by the horizon, a
// black line between the disc and its path on the sea.
constexpr double sun_radius = (last_column - first_column + 1) / 2.0;  // in pixel widths
constexpr double sun_centre_y = sun_radius / pixel_aspect;             // in rows
constexpr int horizon = 25;

// The glow lies on the horizon under the ship, a wide flat band of the hottest yellow that
// reddens upward and toward the sides: most of the disc is orange and red, as a sun low in the
// haze is, and the yellow keeps to the rows just above the sea.
constexpr double glow_half_width = 60.0, glow_half_height = 18.0;  // pixel widths, rows
constexpr std::array<double, reddest> glow_limits = {0.32, 0.42, 0.54, 0.72};

// The ship on the horizon, its keel on the line: a V of two sails spread wing and wing, its
// point on the deck of a hull that rises to a high bow and stern.
constexpr std::array<const char*, 16> ship = {{
    "..####..........####..",
    "..####..........####..",
    "...####........####...",
    "...####........####...",
    "....####......####....",
    "....####......####....",
    ".....####....####.....",
    ".....####....####.....",
    "......####..####......",
    ".......########.......",
    "........######........",
    "###......####......###",
    "######################",
    ".####################.",
    "...################...",
    ".....############.....",
}};
constexpr int ship_width = 22;
constexpr int ship_left = static_cast<int>(centre_x) - ship_width / 2;
constexpr int ship_top = horizon - static_cast<int>(ship.size());

// The sun's path: stripes under the horizon, thicker and further apart toward the viewer, and
// narrower, from most of the disc's width to a short bright streak. Each is broken into dashes of
// its own lengths by gaps that never line up from one stripe to the next.
struct Gap {
  int from_middle;  // the gap's first column, left (negative) or right of the middle
  int width;
};
struct Stripe {
  int first_row, rows;
  int half_width;   // columns either side of the middle
  int centre_step;  // the glint's colour in the stripe's middle, on the ramp
  std::array<Gap, 3> gaps;
};
constexpr Gap no_gap = {0, 0};
constexpr Stripe stripes[] = {
    {26, 1, 20, 0, {{{-13, 3}, {9, 2}, no_gap}}},  {28, 1, 19, 0, {{{-6, 2}, {13, 3}, no_gap}}},
    {30, 1, 17, 0, {{{-16, 2}, {-9, 3}, {5, 2}}}}, {32, 2, 16, 1, {{{-4, 2}, {10, 3}, no_gap}}},
    {35, 2, 15, 1, {{{-11, 3}, {3, 2}, no_gap}}},  {38, 2, 13, 2, {{{-7, 2}, {8, 3}, no_gap}}},
    {41, 2, 12, 2, {{{-10, 2}, {2, 2}, no_gap}}},  {44, 3, 10, 3, {{{-5, 2}, {6, 2}, no_gap}}},
    {48, 3, 8, 3, {{{1, 2}, no_gap, no_gap}}},     {52, 2, 6, 4, {{{-3, 2}, no_gap, no_gap}}},
};

bool in_disc(int x, int y) {
  if (x < first_column || x > last_column || y < 0 || y >= horizon) {
    return false;
  }
  const double dx = x + 0.5 - centre_x;
  const double dy = (y + 0.5 - sun_centre_y) * pixel_aspect;
  return dx * dx + dy * dy < sun_radius * sun_radius;
}

bool in_ship(int x, int y) {
  const int row = y - ship_top, column = x - ship_left;
  if (row < 0 || row >= static_cast<int>(ship.size()) || column < 0 || column >= ship_width) {
    return false;
  }
  return ship[static_cast<size_t>(row)][column] == '#';
}

int glow_step(int x, int y) {
  const double dx = (x + 0.5 - centre_x) / glow_half_width;
  const double dy = (horizon - (y + 0.5)) / glow_half_height;
  const double distance = std::sqrt(dx * dx + dy * dy);
  int step = hottest;
  while (step < reddest && distance >= glow_limits[static_cast<size_t>(step)]) {
    ++step;
  }
  return step;
}

// The rim closes the disc all round: every pixel of it with a side open to the sky. The ship is
// drawn over the glow afterwards, so the rim runs unbroken behind it.
void draw_sun(IndexedPicture* picture) {
  for (int y = 0; y < horizon; ++y) {
    for (int x = first_column; x <= last_column; ++x) {
      if (!in_disc(x, y)) {
        continue;
      }
      const bool edge = !in_disc(x - 1, y) || !in_disc(x + 1, y) || (y > 0 && !in_disc(x, y - 1));
      picture->at(x, y) = fire[static_cast<size_t>(edge ? rim : glow_step(x, y))];
    }
  }
}

void draw_ship(IndexedPicture* picture) {
  for (int y = 0; y < horizon; ++y) {
    for (int x = first_column; x <= last_column; ++x) {
      if (in_ship(x, y)) {
        picture->at(x, y) = 0;
      }
    }
  }
}

// Each stripe is brightest in its middle and darkens through the reds to its ends; its lower
// rows are a column shorter at either end, so the stripe's ends taper instead of standing square.
void draw_path(IndexedPicture* picture) {
  const int middle = static_cast<int>(centre_x);
  for (const Stripe& stripe : stripes) {
    for (int row = 0; row < stripe.rows; ++row) {
      const int half = stripe.half_width - row;
      const int left = middle - half;
      for (int x = left; x < middle + half; ++x) {
        const int from_middle = x < middle ? middle - 1 - x : x - middle;
        // The bright middle holds, then the stripe darkens quickly toward its ends.
        const double t = std::pow(static_cast<double>(from_middle) / half, 1.6);
        const int step = std::min(
            darkest, stripe.centre_step + static_cast<int>(t * (darkest + 1 - stripe.centre_step)));
        picture->at(x, stripe.first_row + row) = fire[static_cast<size_t>(step)];
      }
      for (const Gap& gap : stripe.gaps) {
        for (int x = middle + gap.from_middle; x < middle + gap.from_middle + gap.width; ++x) {
          picture->at(x, stripe.first_row + row) = 0;
        }
      }
      // A dash one column long, where a gap comes near the shortened end, would only flicker.
      const int y = stripe.first_row + row;
      for (int x = left; x < middle + half; ++x) {
        if (picture->at(x - 1, y) == 0 && picture->at(x + 1, y) == 0) {
          picture->at(x, y) = 0;
        }
      }
    }
  }
}

}  // namespace

IndexedPicture render_logo(const ArtPalette& /*palette*/) {
  IndexedPicture picture(logo_width, logo_rows);
  draw_sun(&picture);
  draw_ship(&picture);
  draw_path(&picture);
  return picture;
}

}  // namespace art
