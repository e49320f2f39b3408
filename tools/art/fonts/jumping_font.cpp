#include "tools/art/fonts/jumping_font.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "tools/art/fonts/letter_fit.h"
#include "tools/content/font_layout.h"

namespace art {

namespace {

// The chrome, as the opening palette sets it: the curtain's dusk, a violet sky brightening to
// white over a deep violet horizon line, and a bronze ground below it darkening to brown.
constexpr uint8_t white = 247, pale_violet = 246, violet = 158, horizon = 155, gold = 134,
                  brown = 132;
constexpr std::array<uint8_t, 6> chrome = {white, pale_violet, violet, horizon, gold, brown};
constexpr uint8_t full_stop_gold = 10;

// Ink stays inside rows 3-14 and columns 0-21: the border covers a letter's last image as it
// bounces (3 rows) and scrolls (2 columns), and column 22, which the scroller leaves standing at
// the screen's left edge once the letter has gone, stays blank. The letters' edges are bevelled
// inside their strokes, so nothing falls outside that box. Every letter but the I spans 20 columns
// or more, so that on the scroller's fixed grid the gaps between letters are even.
constexpr LetterBox letter_box{0, 21, 3, 14, 14, 1.6, 1.3, 0.6, 21};

// The chrome for each letter row 3-14, as a polished letter mirrors a dusk: a light top edge, the
// sky brightening from violet overhead to white on the horizon (the top edge pale violet, not
// white, so that a pixel a bouncing letter passes over brightens once through the sky rather
// than flashing white, violet and white again), the deep violet horizon line a row
// under the middle, and the ground below it rising from brown to gold toward the base.
constexpr std::array<uint8_t, 12> row_colours = {pale_violet, violet, violet,  pale_violet,
                                                 pale_violet, white,  horizon, brown,
                                                 brown,       gold,   gold,    gold};
constexpr int horizon_row = 9;

// Letters drawn by hand where the face's shape does not survive twelve rows: the A a flat
// triangle of heavy strokes whose counter stays open, the Y two heavy arms on a stem, the O a flat
// oval and the Q the same oval with its tail cut from its counter through its lower right to a foot
// outside it, the W three prongs standing on two blocks, the Z a diagonal as heavy as its bars; the
// S a top bar, a stem on the left, a spine, a stem on the right and a base, as narrow as the
// letters beside it; and the three-storey B, E and G, whose bars and counters do not all fit twelve
// rows at the face's proportions; and the I, J and T, slab-serifed, so that their bars carry as
// much chrome as the letters beside them instead of standing as bare stems among blocks. Every bar
// is three rows or more but the middle bar of a letter with three (B, E, S and the G's crossbar),
// which gives a row so that each counter keeps two.
struct DrawnLetter {
  char c;
  std::array<const char*, 12> rows;  // rows 3-14, '#' is ink, from column 0
  char over = '\0';                  // a drawn letter this one adds its ink to
};
constexpr DrawnLetter drawn_letters[] = {
    {'A',
     {"........######........", "......##########......", ".....############.....",
      "....######..######....", "...######....######...", "..######......######..",
      ".####################.", ".####################.", "######################",
      "######..........######", "######..........######", "######..........######"}},
    {'B',
     {".#################....", ".##################...", ".###################..",
      ".######......#######..", ".######......#######..", ".##################...",
      ".###################..", ".######.......#######.", ".######.......#######.",
      ".####################.", ".###################..", ".#################...."}},
    {'E',
     {".###################..", ".###################..", ".###################..",
      ".########.............", ".########.............", ".##################...",
      ".##################...", ".########.............", ".########.............",
      ".####################.", ".####################.", ".####################."}},
    {'G',
     {"......##############..", "....################..", "...#################..",
      "..########............", ".########.............", ".#######....#########.",
      ".#######....#########.", ".#######......#######.", "..#######.....#######.",
      "...##################.", "....#################.", ".......############..."}},
    {'I',
     {"...###############....", "...###############....", "...###############....",
      ".......#######........", ".......#######........", ".......#######........",
      ".......#######........", ".......#######........", ".......#######........",
      "...###############....", "...###############....", "...###############...."}},
    {'J',
     {"....#################.", "....#################.", "....#################.",
      ".............#######..", ".............#######..", ".............#######..",
      ".............#######..", ".######......#######..", ".######......#######..",
      ".####################.", "..##################..", "....##############...."}},
    {'T',
     {"#####################.", "#####################.", "#####################.",
      "####...#######...####.", "####...#######...####.", ".......#######........",
      ".......#######........", ".......#######........", ".......#######........",
      ".......#######........", ".......#######........", ".......#######........"}},
    {'O',
     {".....############.....", "..##################..", ".####################.",
      "#######........#######", "######..........######", "######..........######",
      "######..........######", "######..........######", "#######........#######",
      ".####################.", "..##################..", ".....############....."}},
    {'Q',
     {"......................", "......................", "......................",
      "......................", "......................", "......................",
      "...........###........", "............####......", "............####......",
      ".....................#", "...................###", "...................###"},
     'O'},
    {'S',
     {"......#############...", "....################..", "..##################..",
      ".#######.........###..", ".########.............", "..################....",
      "....################..", ".............########.", "..##.........########.",
      "..##################..", "..################....", "...#############......"}},
    {'Y',
     {"######.........######.", ".######.......######..", "..######.....######...",
      "...######...######....", "....######.######.....", ".....###########......",
      "......#########.......", ".......#######........", ".......#######........",
      ".......#######........", ".......#######........", ".......#######........"}},
    {'Z',
     {".####################.", ".####################.", ".####################.",
      "............########..", "..........########....", "........########......",
      "......########........", "....########..........", "..########............",
      "#####################.", "#####################.", "#####################."}},
    {'W',
     {"####.....####.....####", "####.....####.....####", "####.....####.....####",
      "####.....####.....####", ".####....####....####.", ".####....####....####.",
      ".####...######...####.", "..#######....#######..", "..#######....#######..",
      "..#######....#######..", "...#####......#####...", "...#####......#####..."}},
};

constexpr int least_stroke_rows = 3;   // a light edge, a body and a dark edge
constexpr int least_counter_rows = 2;  // a one-row gap between bars closes up into a slit
constexpr int thin_run_rows = 5;       // a column's run of ink this short is a bar, not a stem

// The letter's ink as a cell-sized mask, first from the outline's coverage.
struct Ink {
  std::array<std::array<bool, 25>, 18> set{};
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < 25 && y < 18 &&
           set[static_cast<size_t>(y)][static_cast<size_t>(x)];
  }
  // The run of ink in column x through row y: its first and last row.
  void run(int x, int y, int* first, int* last) const {
    *first = y;
    *last = y;
    while (at(x, *first - 1)) {
      --*first;
    }
    while (at(x, *last + 1)) {
      ++*last;
    }
  }
};

Ink ink_of(const Coverage& letter) {
  Ink ink;
  for (int y = letter_box.top; y <= letter_box.bottom; ++y) {
    for (int x = letter_box.left; x <= letter_box.right; ++x) {
      ink.set[static_cast<size_t>(y)][static_cast<size_t>(x)] = letter.at(x, y) >= 0.5f;
    }
  }
  return ink;
}

// Rows free of ink from `from` in direction `dir` (+1 down, -1 up) inside the letter box.
int free_rows(const Ink& ink, int x, int from, int dir) {
  int n = 0;
  for (int y = from; y >= letter_box.top && y <= letter_box.bottom && !ink.at(x, y); y += dir) {
    ++n;
  }
  return n;
}

// Every vertical run of ink thinner than three rows grows, towards the side with more room and
// two free rows from the next stroke where there is room (one where there is not), so bars of E,
// F, L, T and Z are as heavy as the letters around them.
void thicken_bars(Ink* ink) {
  const Ink before = *ink;
  for (int x = letter_box.left; x <= letter_box.right; ++x) {
    for (int y = letter_box.top; y <= letter_box.bottom; ++y) {
      if (!before.at(x, y) || before.at(x, y - 1)) {
        continue;
      }
      int first = 0, last = 0;
      before.run(x, y, &first, &last);
      int missing = least_stroke_rows - (last - first + 1);
      while (missing > 0) {
        // Room beyond the run, less the rows kept free before any other stroke.
        const int above = free_rows(*ink, x, first - 1, -1);
        const int below = free_rows(*ink, x, last + 1, 1);
        const bool above_edge = first - above - 1 < letter_box.top;
        const bool below_edge = last + below + 1 > letter_box.bottom;
        int up = above_edge ? above : above - least_counter_rows;
        int down = below_edge ? below : below - least_counter_rows;
        if (up <= 0 && down <= 0) {
          // Where a bar meets a diagonal (the Z's), the corner between them keeps a single row
          // rather than the bar staying thin.
          up = above_edge ? above : above - 1;
          down = below_edge ? below : below - 1;
        }
        if (up <= 0 && down <= 0) {
          break;
        }
        if (up >= down) {
          --first;
        } else {
          ++last;
        }
        ink->set[static_cast<size_t>(first)][static_cast<size_t>(x)] = true;
        ink->set[static_cast<size_t>(last)][static_cast<size_t>(x)] = true;
        --missing;
      }
    }
  }
}

// A single empty pixel with ink on all four sides is a pinhole where a bar meets a diagonal, not
// a gap between strokes: it is filled.
void fill_pinholes(Ink* ink) {
  const Ink before = *ink;
  for (int y = letter_box.top; y <= letter_box.bottom; ++y) {
    for (int x = letter_box.left; x <= letter_box.right; ++x) {
      if (!before.at(x, y) && before.at(x - 1, y) && before.at(x + 1, y) && before.at(x, y - 1) &&
          before.at(x, y + 1)) {
        ink->set[static_cast<size_t>(y)][static_cast<size_t>(x)] = true;
      }
    }
  }
}

// Adds the hand-drawn letter c to the ink, with the letter it is drawn over; false if c is not
// drawn by hand.
bool add_drawn_letter(char c, Ink* ink) {
  for (const DrawnLetter& drawn : drawn_letters) {
    if (drawn.c != c) {
      continue;
    }
    if (drawn.over != '\0') {
      add_drawn_letter(drawn.over, ink);
    }
    for (size_t row = 0; row < drawn.rows.size(); ++row) {
      for (int x = 0; drawn.rows[row][x] != '\0'; ++x) {
        if (drawn.rows[row][x] == '#') {
          ink->set[row + letter_box.top][static_cast<size_t>(x)] = true;
        }
      }
    }
    return true;
  }
  return false;
}

Ink letter_ink(char c, const Coverage& letter) {
  Ink drawn;
  if (add_drawn_letter(c, &drawn)) {
    return drawn;
  }
  Ink ink = ink_of(letter);
  thicken_bars(&ink);
  fill_pinholes(&ink);
  return ink;
}

// Shaded by rows: each stroke's top edge catches the light and its lower edge falls into shadow,
// so that the letters read as polished metal standing off the band, with the ramp between.
void draw_letter(SheetCell cell, const Ink& ink) {
  for (int y = letter_box.top; y <= letter_box.bottom; ++y) {
    for (int x = letter_box.left; x <= letter_box.right; ++x) {
      if (!ink.at(x, y)) {
        continue;
      }
      const bool sky = y < horizon_row;
      uint8_t colour = row_colours[static_cast<size_t>(y - letter_box.top)];
      // The horizon line crosses the stems; a bar lying across it stays gold, or it would read
      // as a dark slot.
      int first = 0, last = 0;
      ink.run(x, y, &first, &last);
      if (colour == horizon && last - first + 1 < thin_run_rows) {
        colour = gold;
      }
      if (!ink.at(x, y - 1)) {
        colour = sky ? pale_violet : gold;
      } else if (!ink.at(x, y + 1)) {
        colour = sky ? violet : brown;
      }
      cell.at(x, y) = colour;
    }
  }
}

// The full stop is a square of gold standing on the baseline, about as wide as a stem is heavy
// and as tall as it is wide on the screen's tall pixels, set at the left of its cell, close to the
// letter before it as type sets it, rather than centred in a cell as wide as a capital.
void draw_full_stop(SheetCell cell) {
  constexpr int first_column = 2, columns = 5, rows = 4;
  for (int y = letter_box.bottom - rows + 1; y <= letter_box.bottom; ++y) {
    for (int x = first_column; x < first_column + columns; ++x) {
      cell.at(x, y) = full_stop_gold;
    }
  }
}

}  // namespace

IndexedPicture render_jumping_font(const ArtPalette& /*palette*/) {
  const OutlineFace face("DejaVuSans-Bold.ttf");
  IndexedPicture sheet = blank_sheet(jumping_layout, 0);
  for (size_t g = 0; g < jumping_layout.glyphs.size(); ++g) {
    const char c = jumping_layout.glyphs[g];
    const Coverage letter =
        fit_letter(face, c, jumping_layout.cell_width, jumping_layout.cell_rows, letter_box);
    SheetCell cell = sheet_cell(&sheet, jumping_layout, g);
    if (c == '.') {
      draw_full_stop(cell);
    } else {
      draw_letter(cell, letter_ink(c, letter));
    }
  }
  const content::FontRole& role = content::font_role(content::FontId::jumping);
  CellRules rules;
  rules.blank = static_cast<uint8_t>(role.blank_colour);
  rules.blank_rows = role.blank_rows;
  rules.blank_columns = role.blank_columns;
  rules.blank_columns.insert(rules.blank_columns.end(), role.trail_columns.begin(),
                             role.trail_columns.end());
  rules.colours = [](char glyph) {
    return glyph == '.' ? IndexSet{full_stop_gold} : IndexSet(chrome.begin(), chrome.end());
  };
  require_cell_rules(sheet, jumping_layout, rules);
  return sheet;
}

}  // namespace art
