#include "tools/art/opening_finale/logo_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/content/content_layout.h"

namespace art {

namespace {

// Velmarin's mark: a sailing ship, black against the setting sun, over a striped sea that
// carries the sun's glint. The ripple slides every row of the logo sideways on its own, so the
// mark lives in its rows: sails, hull and waves are runs across a row, masts are two columns
// wide, and under the shear the ship rolls and the sun wobbles instead of falling apart. Inside
// a row the colour changes only in runs (a glow, never a dither), which the shear keeps whole.

// The listed colours from the hot centre of the sun out to its dark amber rim. The eighth, an
// olive yellow, would read as a green tinge among the fire; the mark leaves it out.
constexpr std::array<uint8_t, 7> fire = {72, 59, 60, 62, 39, 42, 46};
constexpr int hottest = 0, rim = 5, darkest = 6;

constexpr int first_column = content::logo_blank_left;
constexpr int last_column = logo_width - 1 - content::logo_blank_right;
constexpr double centre_x = (first_column + last_column + 1) / 2.0;
constexpr double pixel_aspect = 1.2;  // mode 13h pixels are taller than wide

// The sun: a disc as wide as the columns allow, its top on row 0, sinking behind the horizon.
constexpr double sun_radius = (last_column - first_column + 1) / 2.0;  // in pixel widths
constexpr double sun_centre_y = sun_radius / pixel_aspect;             // in rows
constexpr int horizon = 32;                                            // first row of no sun

// The glow's hot point, above the disc's middle: the light falls off from it in rings, and more
// quickly downward, where the sun reddens through the haze on the horizon.
constexpr double hot_x = centre_x, hot_y = 11.0;

// The ship, cut out of the sun, in the logo's columns. Three masts of bellied square sails, a jib
// from the bowsprit to the left, a raised stern to the right, pennants on the mast tops.
struct Mast {
  int x, top_row;      // the left of its two columns; its pennant flies from the top row
  int pennant_length;  // columns to the right of the mast
};
constexpr Mast masts[] = {{20, 9, 3}, {30, 5, 5}, {40, 10, 3}};
constexpr int deck_row = 25;  // the masts run down into the hull here

struct Sail {
  int mast;  // index into masts
  int top_row, rows;
  int half_width;  // columns either side of the mast, on the yard; one fewer on the bottom row
};
constexpr Sail sails[] = {
    {0, 12, 3, 3}, {0, 17, 5, 3},                 // fore
    {1, 8, 3, 3},  {1, 13, 4, 3}, {1, 19, 5, 3},  // main
    {2, 13, 3, 3}, {2, 18, 4, 3},                 // mizzen
};

// The jib: a triangle ahead of the fore sails, its foot on the bowsprit, its leading edge one
// column further out each row.
constexpr int jib_top_row = 14, jib_rows = 8;
constexpr int jib_back_column = 14;

// The hull from the bowsprit down to the waterline: each row's first and last column.
struct Span {
  int row, from, to;
};
constexpr Span hull[] = {
    {22, 9, 11},  {23, 11, 14}, {24, 13, 17},                // bowsprit
    {22, 42, 45}, {23, 42, 46}, {24, 42, 46},                // stern castle
    {25, 16, 46}, {26, 17, 46}, {27, 18, 45}, {28, 19, 44},  // hull
    {29, 21, 42}, {30, 23, 40},
};

// The sea: lines across the mark, thicker and further apart toward the viewer, each lit in its
// middle by the sun's glint, which narrows as the lines come nearer; the ship's dark reflection
// splits the nearest-to-the-horizon lines.
struct SeaLine {
  int first_row, rows;
  int glint_half_width;       // columns either side of the middle
  int reflection_half_width;  // the hull's shadow in the glint's middle, 0 for none
  int step;                   // the line's colour on the ramp away from the glint
};
constexpr SeaLine sea_lines[] = {
    {33, 1, 21, 11, 3}, {35, 1, 19, 9, 4}, {37, 2, 16, 6, 4}, {40, 2, 13, 3, 5},
    {43, 3, 10, 0, 5},  {47, 3, 8, 0, 6},  {51, 3, 5, 0, 6},
};

bool in_ship(int x, int y) {
  for (const Mast& mast : masts) {
    if (y >= mast.top_row && y < deck_row && (x == mast.x || x == mast.x + 1)) {
      return true;
    }
    // The pennant: two rows at the top, the lower one half as long.
    if ((y == mast.top_row && x > mast.x + 1 && x <= mast.x + 1 + mast.pennant_length) ||
        (y == mast.top_row + 1 && x > mast.x + 1 && x <= mast.x + 1 + mast.pennant_length / 2)) {
      return true;
    }
  }
  for (const Sail& sail : sails) {
    const Mast& mast = masts[sail.mast];
    if (y < sail.top_row || y >= sail.top_row + sail.rows) {
      continue;
    }
    const int half = sail.half_width - (y == sail.top_row + sail.rows - 1 ? 1 : 0);
    if (x >= mast.x - half && x <= mast.x + 1 + half) {
      return true;
    }
  }
  if (y >= jib_top_row && y < jib_top_row + jib_rows) {
    int leading = jib_back_column - 1 - (y - jib_top_row);
    if (leading == first_column + 1) {
      leading = first_column;  // rather than leave a one-pixel sliver of the sun's rim
    }
    if (x >= leading && x <= jib_back_column) {
      return true;
    }
  }
  for (const Span& span : hull) {
    if (y == span.row && x >= span.from && x <= span.to) {
      return true;
    }
  }
  return false;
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

// The glow's step on the ramp at (x, y): rings about the hot point, squeezed below it.
int glow_step(int x, int y) {
  const double dx = (x + 0.5 - hot_x) / sun_radius;
  const double below = std::max(0.0, y + 0.5 - hot_y), above = std::min(0.0, y + 0.5 - hot_y);
  const double dy = (below * 1.55 + above) * pixel_aspect / sun_radius;
  const double distance = std::sqrt(dx * dx + dy * dy);
  return std::clamp(static_cast<int>(distance * 3.2), hottest, rim - 1);
}

// Each row of the disc is one run; where its end pixel is only partly covered it takes the rim.
void draw_sun(IndexedPicture* picture) {
  for (int y = 0; y < horizon; ++y) {
    int from = last_column + 1, to = first_column - 1;
    for (int x = first_column; x <= last_column; ++x) {
      if (sun_coverage(x, y) >= 0.3) {
        from = std::min(from, x);
        to = std::max(to, x);
      }
    }
    for (int x = from; x <= to; ++x) {
      const bool edge = x == from || x == to;
      picture->at(x, y) = fire[static_cast<size_t>(edge ? rim : glow_step(x, y))];
    }
  }
}

void cut_ship(IndexedPicture* picture) {
  for (int y = 0; y < logo_rows; ++y) {
    for (int x = first_column; x <= last_column; ++x) {
      if (in_ship(x, y)) {
        picture->at(x, y) = 0;
      }
    }
  }
}

void draw_sea(IndexedPicture* picture) {
  const int middle = static_cast<int>(centre_x);
  for (const SeaLine& line : sea_lines) {
    for (int y = line.first_row; y < line.first_row + line.rows; ++y) {
      for (int x = first_column; x <= last_column; ++x) {
        const int from_middle = x < middle ? middle - 1 - x : x - middle;
        int step = line.step;
        if (from_middle < line.reflection_half_width) {
          step = darkest;
        } else if (from_middle < line.glint_half_width) {
          // The glint brightens toward its middle and dims toward the viewer.
          const double t = static_cast<double>(from_middle) / line.glint_half_width;
          step = std::min(line.step - 1, 1 + static_cast<int>(t * 3.0) + (line.first_row - 33) / 8);
        }
        picture->at(x, y) = fire[static_cast<size_t>(step)];
      }
    }
  }
}

}  // namespace

IndexedPicture render_logo(const ArtPalette& /*palette*/) {
  IndexedPicture picture(logo_width, logo_rows);
  draw_sun(&picture);
  cut_ship(&picture);
  draw_sea(&picture);
  return picture;
}

}  // namespace art
