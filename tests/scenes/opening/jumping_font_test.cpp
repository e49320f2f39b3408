// The jumping font as the scroller shows it: letters with strokes of real weight that stand out
// from the black band, and a square gold full stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/fonts.h"
#include "content/palettes.h"
#include "tests/support/screen_light.h"

namespace {

constexpr int least_stroke_rows = 3;
constexpr int least_middle_bar_rows = 2;

const Glyph& glyph_of(char c) {
  return *jumping_font.glyphs[static_cast<uint8_t>(c)];
}

bool inked(const Glyph& g, int x, int y) {
  return x >= 0 && x < g.width && y >= 0 && y < g.rows && g.pixels[y * g.width + x] != 0;
}

// Rows of blank from row y in direction dir (+1 down, -1 up) in column x, and whether ink closes
// them (rather than the glyph's edge).
int blank_rows(const Glyph& g, int x, int y, int dir, bool* closed) {
  int n = 0;
  while (y >= 0 && y < g.rows && !inked(g, x, y)) {
    ++n;
    y += dir;
  }
  *closed = y >= 0 && y < g.rows;
  return n;
}

// A horizontal stroke shows in a column as a vertical run of ink with ink over the same rows in
// the columns on both sides; every such run must be three rows or more, or the bar reads as a
// hairline beside the seven-pixel stems. (A stroke's last column, with its rounded end, is
// exempt: its neighbour on one side is empty.) Three bars and two counters of two rows do not fit
// the letters' twelve rows, so a middle bar, with a counter closed by ink above it and below it,
// may give up its body row and keep two.
TEST(JumpingFont, HorizontalStrokesAreAtLeastThreeRows) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    const Glyph& g = glyph_of(c);
    for (int x = 0; x < g.width; ++x) {
      for (int y = 0; y < g.rows; ++y) {
        if (!inked(g, x, y) || inked(g, x, y - 1)) {
          continue;
        }
        int end = y;
        while (inked(g, x, end + 1)) {
          ++end;
        }
        bool inside_stroke = true;
        for (int r = y; r <= end; ++r) {
          inside_stroke &= inked(g, x - 1, r) && inked(g, x + 1, r);
        }
        bool closed_above = false, closed_below = false;
        blank_rows(g, x, y - 1, -1, &closed_above);
        blank_rows(g, x, end + 1, 1, &closed_below);
        const int least = closed_above && closed_below ? least_middle_bar_rows : least_stroke_rows;
        EXPECT_FALSE(inside_stroke && end - y + 1 < least)
            << "'" << c << "' column " << x << ": a stroke of " << end - y + 1 << " rows from row "
            << y;
      }
    }
  }
}

// A counter between two bars is two rows or more: one row of blank between bars closes up into
// a dark slit once the bars' edges are shaded. (The one-row notch where a diagonal leaves a bar,
// in A, K, X or Z, is narrower than a counter: two columns at most.)
TEST(JumpingFont, NoCounterClosesToASlit) {
  constexpr int widest_notch = 2;
  for (char c = 'A'; c <= 'Z'; ++c) {
    const Glyph& g = glyph_of(c);
    for (int y = 0; y < g.rows; ++y) {
      int slit = 0;  // columns in a row so far where one row of blank lies between ink
      for (int x = 0; x <= g.width; ++x) {
        bool closed_below = false;
        const bool one_row = x < g.width && !inked(g, x, y) && inked(g, x, y - 1) &&
                             blank_rows(g, x, y, 1, &closed_below) == 1 && closed_below;
        if (one_row) {
          ++slit;
          continue;
        }
        EXPECT_LE(slit, widest_notch)
            << "'" << c << "' row " << y << ": a counter one row tall over columns " << x - slit
            << "-" << x - 1;
        slit = 0;
      }
    }
  }
}

// The scroller sets letters on a fixed 25-column grid, so the gaps between them are even only if
// the letters are about as wide as one another and fill their cell, so that a word's letters stand
// close enough to read as a word: 20 columns or more (the I, with its serifs, 13), no more than
// 21 but for the letters wide by their shape, and no ink past column 21, where the scroll's last
// step would leave it standing.
TEST(JumpingFont, LettersAreEvenlyWide) {
  const std::string wide_letters = "AMOQVW";
  for (char c = 'A'; c <= 'Z'; ++c) {
    const Glyph& g = glyph_of(c);
    int left = g.width, right = -1;
    for (int y = 0; y < g.rows; ++y) {
      for (int x = 0; x < g.width; ++x) {
        if (inked(g, x, y)) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    const int least = c == 'I' ? 13 : 20;
    const int most = wide_letters.find(c) != std::string::npos ? 22 : 21;
    EXPECT_GE(right - left + 1, least) << "'" << c << "' spans columns " << left << "-" << right;
    EXPECT_LE(right - left + 1, most) << "'" << c << "' spans columns " << left << "-" << right;
    EXPECT_LE(right, 21) << "'" << c << "'";
  }
}

double luminance(const Palette& palette, uint8_t colour) {
  return screen_light::luminance(palette.colours[colour]);
}

// Every colour of the letters, the darkest of the lower edge included, stands 2:1 or more from
// the black around them, so the letters' lower edges do not sink into the band.
TEST(JumpingFont, EveryChromeColourStandsOutFromTheBlack) {
  for (const uint8_t colour : {132, 134, 155, 158, 246, 247}) {
    const double contrast =
        (luminance(opening_palette, colour) + 0.05) / (luminance(opening_palette, 0) + 0.05);
    EXPECT_GE(contrast, 2.0) << "colour " << int{colour};
  }
}

// Down a stem the chrome mirrors a dusk: under its light top edge the sky brightens toward the
// horizon, the horizon is the column's one dark line, and the ground under it brightens from
// brown to gold toward the dark lower edge. A ramp that runs the wrong way, or flat rows of one
// colour, read as stripes of paint rather than metal.
TEST(JumpingFont, StemsRunAChromeRamp) {
  for (const char c : std::string("HKLMN")) {
    const Glyph& g = glyph_of(c);
    int left = g.width, top = g.rows, bottom = -1;
    for (int y = 0; y < g.rows; ++y) {
      for (int x = 0; x < g.width; ++x) {
        if (inked(g, x, y)) {
          left = std::min(left, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
      }
    }
    const int x = left + 3;
    auto light = [&](int y) {
      return luminance(opening_palette, static_cast<uint8_t>(g.pixels[y * g.width + x]));
    };
    bool whole = true;
    for (int y = top; y <= bottom; ++y) {
      whole &= inked(g, x, y);
    }
    ASSERT_TRUE(whole) << "'" << c << "' column " << x << " is no stem";
    int horizon = top + 1;
    for (int y = top + 1; y < bottom; ++y) {
      horizon = light(y) < light(horizon) ? y : horizon;
    }
    EXPECT_GT(horizon, top + 3) << "'" << c << "': the horizon is at the top";
    EXPECT_LT(horizon, bottom - 2) << "'" << c << "': the horizon is at the foot";
    struct Stretch {
      const char* name;
      int from, to;  // rows, both brightening downward
    };
    const Stretch stretches[] = {{"sky", top + 1, horizon - 1},
                                 {"ground", horizon + 1, bottom - 1}};
    for (const Stretch& stretch : stretches) {
      for (int y = stretch.from; y < stretch.to; ++y) {
        EXPECT_LE(light(y), light(y + 1)) << "'" << c << "' " << stretch.name << " row " << y;
      }
      EXPECT_LT(light(stretch.from), light(stretch.to))
          << "'" << c << "' " << stretch.name << " is flat";
    }
    EXPECT_GT(light(top), light(top + 1)) << "'" << c << "': no light top edge";
    EXPECT_LT(light(bottom), light(bottom - 1)) << "'" << c << "': no dark lower edge";
  }
}

// The full stop is a solid square standing on the letters' baseline: as tall on the screen as it
// is wide (mode 13h pixels are 1.2 times as tall as wide), heavy enough to read beside the
// letters' seven-column stems, and no lower or higher than their foot.
TEST(JumpingFont, TheFullStopIsASquareOnTheBaseline) {
  auto ink_box = [](const Glyph& g, int* left, int* right, int* top, int* bottom) {
    *left = g.width, *right = -1, *top = g.rows, *bottom = -1;
    for (int y = 0; y < g.rows; ++y) {
      for (int x = 0; x < g.width; ++x) {
        if (inked(g, x, y)) {
          *left = std::min(*left, x), *right = std::max(*right, x);
          *top = std::min(*top, y), *bottom = std::max(*bottom, y);
        }
      }
    }
  };
  int left = 0, right = 0, top = 0, bottom = 0;
  ink_box(glyph_of('H'), &left, &right, &top, &bottom);
  const int baseline = bottom;
  const Glyph& g = glyph_of('.');
  ink_box(g, &left, &right, &top, &bottom);
  ASSERT_GE(right, 0) << "the full stop has no ink";
  const int columns = right - left + 1, rows = bottom - top + 1;
  EXPECT_EQ(bottom, baseline) << "the full stop does not stand on the baseline";
  EXPECT_GE(columns, 4);
  EXPECT_LE(std::abs(columns - rows * 1.2), 1.5) << columns << " columns by " << rows << " rows";
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      EXPECT_TRUE(inked(g, x, y)) << "row " << y << ", column " << x << ": a hole in the square";
    }
  }
  const Colour& c = opening_palette.colours[g.pixels[bottom * g.width + left]];
  EXPECT_TRUE(c.red > c.blue && c.green > c.blue) << "the full stop is not gold";
}

}  // namespace
