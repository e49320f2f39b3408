/*
 * Lays out a font sheet and checks it once drawn. A renderer takes a blank sheet, draws through
 * one cell view per glyph, and then has the whole sheet checked. Cells and checks find a glyph by
 * the same sum, its index times the cell width, so both follow the layout's glyph order.
 */
#include "tools/art/fonts/font_sheet.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace art {

IndexedPicture blank_sheet(const SheetLayout& layout, uint8_t blank) {
  return IndexedPicture(layout.width(), layout.rows(), blank);
}

SheetCell sheet_cell(IndexedPicture* sheet, const SheetLayout& layout, size_t glyph) {
  return SheetCell(sheet, static_cast<int>(glyph) * layout.cell_width, layout.cell_width,
                   layout.cell_rows);
}

namespace {

std::string where(char glyph, int x, int y) {
  return std::string("glyph '") + glyph + "' pixel (" + std::to_string(x) + ", " +
         std::to_string(y) + ")";
}

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void require_cell_rules(const IndexedPicture& sheet, const SheetLayout& layout,
                        const CellRules& rules) {
  for (size_t g = 0; g < layout.glyphs.size(); ++g) {
    const char glyph = layout.glyphs[g];
    // Asked once per glyph, so rules.colours must be set even for a blank sheet: calling an empty
    // std::function throws.
    const IndexSet allowed = rules.colours(glyph);
    const int left = static_cast<int>(g) * layout.cell_width;
    for (int y = 0; y < layout.cell_rows; ++y) {
      for (int x = 0; x < layout.cell_width; ++x) {
        const uint8_t c = sheet.at(left + x, y);
        // Blank pixels pass anywhere, so the allowed set need not list the blank colour.
        if (c == rules.blank) {
          continue;
        }
        // Tested before the colour, as ink in a margin breaks the rules even in a permitted
        // colour.
        if (contains(rules.blank_rows, y) || contains(rules.blank_columns, x)) {
          throw std::runtime_error(where(glyph, x, y) + " lies in the blank margin");
        }
        if (std::find(allowed.begin(), allowed.end(), c) == allowed.end()) {
          throw std::runtime_error(where(glyph, x, y) + " uses colour " + std::to_string(c) +
                                   ", which the glyph may not use");
        }
      }
    }
  }
}

}  // namespace art
