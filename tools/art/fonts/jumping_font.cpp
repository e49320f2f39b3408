#include "tools/art/fonts/jumping_font.h"

#include <array>

#include "tools/art/fonts/letter_fit.h"

namespace art {

namespace {

// The chrome colours, dark to light.
constexpr std::array<uint8_t, 6> chrome = {132, 134, 155, 158, 246, 247};
constexpr uint8_t full_stop_steel = 10;

// Ink stays inside rows 3-14 and columns 0-22: the border covers a letter's last image as it
// bounces (3 rows) and scrolls (2 columns).
constexpr LetterBox letter_box{0, 22, 3, 14, 14, 1.6, 1.5, 0.4};

// The chrome's step for each letter row 3-14: sky bright at the top, darkening to the horizon,
// then the lit ground below it fading into the deep blue.
constexpr std::array<int, 12> row_steps = {5, 5, 4, 4, 3, 2, 1, 4, 3, 3, 2, 1};

bool inked(const Coverage& letter, int x, int y) {
  return letter.at(x, y) >= 0.5f;
}

void draw_letter(SheetCell cell, const Coverage& letter) {
  for (int y = letter_box.top; y <= letter_box.bottom; ++y) {
    for (int x = letter_box.left; x <= letter_box.right; ++x) {
      if (!inked(letter, x, y)) {
        // A half-covered pixel at the outline softens stairs, in the darkest chrome.
        if (letter.at(x, y) >= 0.3f) {
          cell.at(x, y) = chrome[0];
        }
        continue;
      }
      int step = row_steps[static_cast<size_t>(y - letter_box.top)];
      if (!inked(letter, x, y - 1)) {
        step = 5;  // light catches the top edge
      } else if (!inked(letter, x, y + 1)) {
        step = 0;  // the lower edge turns away into shadow
      } else if (!inked(letter, x - 1, y) && step < 5) {
        ++step;  // light from the left
      } else if (!inked(letter, x + 1, y) && step > 1) {
        --step;
      }
      cell.at(x, y) = chrome[static_cast<size_t>(step)];
    }
  }
}

// The full stop is set at the left of its cell, close to the letter before it as type sets it,
// rather than centred in a cell as wide as a capital.
void draw_full_stop(SheetCell cell, const Coverage& stop) {
  constexpr int left_column = 1;
  int first = cell.width();
  for (int y = 0; y < cell.rows(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      if (inked(stop, x, y) && x < first)
        first = x;
    }
  }
  const int shift = first - left_column;
  for (int y = 0; y < cell.rows(); ++y) {
    for (int x = first; x < cell.width(); ++x) {
      if (inked(stop, x, y))
        cell.at(x - shift, y) = full_stop_steel;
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
      draw_full_stop(cell, letter);
    } else {
      draw_letter(cell, letter);
    }
  }
  CellRules rules;
  rules.blank = 0;
  rules.blank_rows = {0, 1, 2, 15, 16, 17};
  rules.blank_columns = {23, 24};
  rules.colours = [](char glyph) {
    return glyph == '.' ? IndexSet{full_stop_steel} : IndexSet(chrome.begin(), chrome.end());
  };
  require_cell_rules(sheet, jumping_layout, rules);
  return sheet;
}

}  // namespace art
