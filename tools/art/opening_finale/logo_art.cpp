#include "tools/art/opening_finale/logo_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/content/content_layout.h"

namespace art {

namespace {

// The ripple slides every row of the logo sideways on its own, more than thirty pixels apart
// across the mark in most frames, so the mark says everything in its rows: a sun setting into
// the sea. Its disc is cut by slits that thicken toward the horizon, and under it lie lines of
// water, further apart toward the viewer, each with the sun's glint in its middle. Each row is
// one colour of the fire ramp (the disc yellow at the top through orange to red), set apart by
// black: under the wave the sun wobbles as if seen through the heat over the water, and nothing
// in it depends on a diagonal.

// The listed colours as one ramp, dark red to yellow.
constexpr std::array<uint8_t, 8> fire = {46, 42, 39, 62, 60, 59, 73, 72};
constexpr int step_of(uint8_t colour) {
  for (size_t i = 0; i < fire.size(); ++i) {
    if (fire[i] == colour) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

constexpr int first_column = content::logo_blank_left;
constexpr int last_column = logo_width - 1 - content::logo_blank_right;
constexpr double centre_x = (first_column + last_column + 1) / 2.0;
constexpr double pixel_aspect = 1.2;  // mode 13h pixels are taller than wide

// The sun: a disc as wide as the columns allow, its top on row 0, sinking behind the horizon.
constexpr double sun_radius = (last_column - first_column + 1) / 2.0;  // in pixel widths
constexpr double sun_centre_y = sun_radius / pixel_aspect;             // in rows
constexpr int sun_last_row = 36;

// The disc's colour from each row on, top to bottom.
struct Band {
  int first_row;
  uint8_t colour;
};
constexpr Band sun_bands[] = {{0, 72}, {8, 59}, {15, 60}, {22, 62}, {30, 39}};

// Rows cut out of the disc below the middle of the mark, thicker toward the horizon.
constexpr int slit_rows[] = {30, 33, 34};

// The sea: lines across the whole mark, thicker and further apart toward the viewer, each with
// the sun's glint in its middle, set off from the dark water by a black pixel at either side.
struct SeaLine {
  int first_row, rows;
  uint8_t colour;
  int glint_half_width;  // columns either side of the middle
  uint8_t glint_colour;
};
constexpr SeaLine sea_lines[] = {
    {39, 1, 39, 12, 59},
    {41, 2, 42, 9, 60},
    {45, 2, 42, 7, 62},
    {50, 3, 46, 4, 39},
};

bool is_slit(int y) {
  return std::find(std::begin(slit_rows), std::end(slit_rows), y) != std::end(slit_rows);
}

uint8_t sun_colour(int y) {
  uint8_t colour = sun_bands[0].colour;
  for (const Band& band : sun_bands) {
    if (y >= band.first_row) {
      colour = band.colour;
    }
  }
  return colour;
}

// How much of pixel (x, y) the disc covers, 0..1, from 4 x 4 samples.
double sun_coverage(int x, int y) {
  constexpr int samples = 4;
  int inside = 0;
  for (int sy = 0; sy < samples; ++sy) {
    for (int sx = 0; sx < samples; ++sx) {
      const double dx = x + (sx + 0.5) / samples - centre_x;
      const double dy = (y + (sy + 0.5) / samples - sun_centre_y) * pixel_aspect;
      inside += dx * dx + dy * dy < sun_radius * sun_radius;
    }
  }
  return static_cast<double>(inside) / (samples * samples);
}

// One step darker on the ramp, for the soft ends of a row.
uint8_t darker(uint8_t colour) {
  return fire[static_cast<size_t>(std::max(step_of(colour) - 1, 0))];
}

// Each row of the disc is one run of its band's colour; where the run's end pixel is only partly
// covered it takes the step below, which rounds the edge without a pattern across the row.
void draw_sun(IndexedPicture* picture) {
  for (int y = 0; y <= sun_last_row; ++y) {
    if (is_slit(y)) {
      continue;
    }
    int from = last_column + 1, to = first_column - 1;
    for (int x = first_column; x <= last_column; ++x) {
      if (sun_coverage(x, y) >= 0.3) {
        from = std::min(from, x);
        to = std::max(to, x);
      }
    }
    for (int x = from; x <= to; ++x) {
      const bool soft_end = (x == from || x == to) && sun_coverage(x, y) < 0.85;
      picture->at(x, y) = soft_end ? darker(sun_colour(y)) : sun_colour(y);
    }
  }
}

void draw_sea(IndexedPicture* picture) {
  const int middle = static_cast<int>(centre_x);
  for (const SeaLine& line : sea_lines) {
    const int glint_from = middle - line.glint_half_width;
    const int glint_to = middle + line.glint_half_width - 1;
    for (int y = line.first_row; y < line.first_row + line.rows; ++y) {
      for (int x = first_column; x <= last_column; ++x) {
        if (x >= glint_from && x <= glint_to) {
          picture->at(x, y) = line.glint_colour;
        } else if (x < glint_from - 1 || x > glint_to + 1) {
          picture->at(x, y) = line.colour;
        }
      }
    }
  }
}

}  // namespace

IndexedPicture render_logo(const ArtPalette& /*palette*/) {
  IndexedPicture picture(logo_width, logo_rows);
  draw_sun(&picture);
  draw_sea(&picture);
  return picture;
}

}  // namespace art
