// The jumping font as the scroller shows it: letters with strokes of real weight that stand out
// from the black band, and a round full stop.
#include <gtest/gtest.h>

#include <algorithm>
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

// The full stop is a dot, not a flat block: several rows, its top and bottom rows narrower than
// its widest one.
TEST(JumpingFont, TheFullStopIsRound) {
  const Glyph& g = glyph_of('.');
  int first = -1, last = -1, widest = 0;
  auto width_of = [&](int y) {
    int w = 0;
    for (int x = 0; x < g.width; ++x) {
      w += inked(g, x, y);
    }
    return w;
  };
  for (int y = 0; y < g.rows; ++y) {
    if (width_of(y) > 0) {
      first = first < 0 ? y : first;
      last = y;
      widest = std::max(widest, width_of(y));
    }
  }
  ASSERT_GE(first, 0) << "the full stop has no ink";
  EXPECT_GE(last - first + 1, 4);
  EXPECT_LT(width_of(first), widest);
  EXPECT_LT(width_of(last), widest);
}

}  // namespace
