#include "tools/art/opening_finale/logo_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/content/content_layout.h"

namespace art {

namespace {

// Velmarin's mark: the setting sun cut into bars by black slats that widen toward the horizon,
// and under it the sun's path on the sea, pairs of glinting rows narrowing toward the viewer.
// The ripple slides every row sideways on its own, often by a hundred pixels from the logo's top
// to its bottom, so nothing in the mark may depend on rows lining up: it is a stack of wide bars,
// each row one run whose colour changes only along the row, and every row rests on the one below
// it over most of its width, so that the shear bends the stack instead of breaking it.

// The listed colours from the hot yellow of the sun's base to the dark red of the path's far ends.
// The eighth, an olive yellow, would read as a green tinge among the fire; the mark leaves it out.
constexpr std::array<uint8_t, 7> fire = {72, 59, 60, 62, 39, 42, 46};
constexpr int darkest = static_cast<int>(fire.size()) - 1;

constexpr int first_column = content::logo_blank_left;
constexpr int last_column = logo_width - 1 - content::logo_blank_right;
constexpr double centre_x = (first_column + last_column + 1) / 2.0;
constexpr double pixel_aspect = 1.2;  // mode 13h pixels are taller than wide

// The sun: a disc as wide as the columns allow, its top on row 0, sunk to three quarters of its
// height behind the horizon.
constexpr double sun_radius = (last_column - first_column + 1) / 2.0;  // in pixel widths
constexpr double sun_centre_y = sun_radius / pixel_aspect;             // in rows

// The sun's bars from the top down, two rows each over a row of the ramp's darkest red: the disc
// burns orange at its top and brightens bar by bar to the hot yellow of its last bars on the
// horizon. Each bar's lower row is its edge, two steps darker, and the dark red between the bars
// fills the disc, so that the wave bends the sun as one mass instead of combing loose bars into
// hatching. The horizon under the last bar is two rows of black.
struct SunBar {
  int first_row;
  int step;  // the bar's colour on the ramp; its lower row is two steps darker
};
constexpr int sun_bar_rows = 2, sun_slat_rows = 1, edge_steps = 2;
constexpr SunBar sun_bars[] = {
    {0, 2}, {3, 2}, {6, 2}, {9, 1}, {12, 1}, {15, 1}, {18, 1}, {21, 0}, {24, 0}, {27, 0},
};
static_assert(sun_bars[1].first_row - sun_bars[0].first_row == sun_bar_rows + sun_slat_rows);

// The sun's path: pairs of rows under the horizon, a row of sea between pairs, narrowing steadily
// toward the viewer into a broad V under the sun, the name's letter. Each pair is a solid band,
// its upper row one colour across and its lower row a step darker and a column shorter at either
// end, the bands darkening from the orange of the sun's middle by the horizon to red toward the
// viewer: solid runs hold under the wave where a gradient along the row breaks into stripes. The
// last pair still spans 14 columns or more, so that the wave's largest step between neighbouring
// rows keeps half of it resting on the row above.
struct Glint {
  int first_row;
  int half_width;  // columns either side of the middle, on the pair's upper row
  int step;        // the upper row's colour on the ramp
};
constexpr Glint glints[] = {
    {31, 24, 1}, {34, 22, 1}, {37, 20, 2}, {40, 17, 2},
    {43, 15, 3}, {46, 13, 3}, {49, 10, 4}, {52, 8, 4},
};

double disc_half_width(int y) {
  const double dy = (y + 0.5 - sun_centre_y) * pixel_aspect;
  return dy * dy < sun_radius * sun_radius ? std::sqrt(sun_radius * sun_radius - dy * dy) : 0.0;
}

void fill_disc_row(IndexedPicture* picture, int y, uint8_t colour) {
  const double half = disc_half_width(y);
  for (int x = first_column; x <= last_column; ++x) {
    if (std::abs(x + 0.5 - centre_x) < half) {
      picture->at(x, y) = colour;
    }
  }
}

void draw_sun(IndexedPicture* picture) {
  for (const SunBar& bar : sun_bars) {
    for (int row = 0; row < sun_bar_rows; ++row) {
      const int step = bar.step + (row == sun_bar_rows - 1 ? edge_steps : 0);
      fill_disc_row(picture, bar.first_row + row, fire[static_cast<size_t>(step)]);
    }
  }
  for (size_t i = 0; i + 1 < std::size(sun_bars); ++i) {
    for (int y = sun_bars[i].first_row + sun_bar_rows; y < sun_bars[i + 1].first_row; ++y) {
      fill_disc_row(picture, y, fire[darkest]);
    }
  }
}

void draw_path(IndexedPicture* picture) {
  for (const Glint& glint : glints) {
    for (int row = 0; row < 2; ++row) {
      const int half = glint.half_width - row;
      const uint8_t colour = fire[static_cast<size_t>(glint.step + row)];
      for (int x = first_column; x <= last_column; ++x) {
        if (std::abs(x + 0.5 - centre_x) < half) {
          picture->at(x, glint.first_row + row) = colour;
        }
      }
    }
  }
}

}  // namespace

IndexedPicture render_logo(const ArtPalette& /*palette*/) {
  IndexedPicture picture(logo_width, logo_rows);
  draw_sun(&picture);
  draw_path(&picture);
  return picture;
}

}  // namespace art
