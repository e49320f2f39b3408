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

// The sun's bars from the top down, two rows each with a row of black between them: the disc
// burns orange at its top and brightens bar by bar to the hot yellow of its last bars on the
// horizon. Each bar's lower row is its edge, two steps darker (dark red under the orange bars),
// so that the bars stay apart as bands when the wave slides them over one another, and the red
// is only ever a thin line under the fire, never a band of its own to smear into brown. The
// horizon under the last bar is two rows of black.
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
// toward the viewer into a broad V under the sun, the name's letter. Each pair's lower row is a
// step darker and a column shorter at either end. The last pair still spans 14 columns or more, so
// that the wave's largest step between neighbouring rows keeps half of it resting on the row
// above.
struct Glint {
  int first_row;
  int half_width;   // columns either side of the middle, on the pair's upper row
  int centre_step;  // the colour in the pair's middle, on the ramp
};
constexpr Glint glints[] = {
    {31, 24, 0}, {34, 22, 0}, {37, 20, 1}, {40, 17, 1},
    {43, 15, 2}, {46, 13, 2}, {49, 10, 3}, {52, 8, 3},
};

double disc_half_width(int y) {
  const double dy = (y + 0.5 - sun_centre_y) * pixel_aspect;
  return dy * dy < sun_radius * sun_radius ? std::sqrt(sun_radius * sun_radius - dy * dy) : 0.0;
}

void draw_sun(IndexedPicture* picture) {
  for (const SunBar& bar : sun_bars) {
    for (int row = 0; row < sun_bar_rows; ++row) {
      const int y = bar.first_row + row;
      const double half = disc_half_width(y);
      const int step = bar.step + (row == sun_bar_rows - 1 ? edge_steps : 0);
      for (int x = first_column; x <= last_column; ++x) {
        if (std::abs(x + 0.5 - centre_x) < half) {
          picture->at(x, y) = fire[static_cast<size_t>(step)];
        }
      }
    }
  }
}

// Each glint is brightest in its middle, holds there, then darkens quickly through the reds to
// its ends.
void draw_path(IndexedPicture* picture) {
  for (const Glint& glint : glints) {
    for (int row = 0; row < 2; ++row) {
      const int y = glint.first_row + row;
      const int half = glint.half_width - row;
      const int centre_step = glint.centre_step + row;
      for (int x = first_column; x <= last_column; ++x) {
        const double from_middle = std::abs(x + 0.5 - centre_x);
        if (from_middle >= half) {
          continue;
        }
        const double t = std::pow(from_middle / half, 1.6);
        const int step =
            std::min(darkest, centre_step + static_cast<int>(t * (darkest + 1 - centre_step)));
        picture->at(x, y) = fire[static_cast<size_t>(step)];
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
