#include "tools/art/fonts/television_font.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/art/fonts/television_glyphs.h"

namespace art {

namespace {

constexpr uint8_t glass = 29;

struct Ink {
  uint8_t colour, shade;
};

// Letters and the marks that sit among words in phosphor green; digits and the signs of sums
// and prices in cool white with light blue; the lower case in amber, which has no shade.
Ink ink_for(char c) {
  if (c >= 'a' && c <= 'z') {
    return {20, 20};
  }
  if ((c >= 'A' && c <= 'Z') || std::string_view("!?.,'\":;-").find(c) != std::string_view::npos) {
    return {4, 13};
  }
  return {2, 99};
}

const TelevisionGlyph& design_of(char c) {
  for (const auto& glyph : television_glyphs()) {
    if (glyph.code == c) {
      return glyph;
    }
  }
  throw std::runtime_error(std::string("no television glyph drawn for '") + c + "'");
}

}  // namespace

IndexedPicture render_television_font(const ArtPalette& /*palette*/) {
  IndexedPicture sheet = blank_sheet(television_layout, glass);
  for (size_t g = 0; g < television_layout.glyphs.size(); ++g) {
    const char c = television_layout.glyphs[g];
    const TelevisionGlyph& design = design_of(c);
    const Ink ink = ink_for(c);
    SheetCell cell = sheet_cell(&sheet, television_layout, g);
    for (int y = 0; y < 6; ++y) {
      const std::string_view row = design.rows[static_cast<size_t>(y)];
      if (row.size() != 5) {
        throw std::runtime_error(std::string("television glyph '") + c + "' row " +
                                 std::to_string(y) + " is not five pixels wide");
      }
      for (int x = 0; x < 5; ++x) {
        const char p = row[static_cast<size_t>(x)];
        if (p == '#') {
          cell.at(x, y) = ink.colour;
        } else if (p == '+') {
          if (ink.shade == ink.colour) {
            throw std::runtime_error(std::string("television glyph '") + c +
                                     "' has a shade its colour lacks");
          }
          cell.at(x, y) = ink.shade;
        }
      }
    }
  }
  CellRules rules;
  rules.blank = glass;
  rules.blank_columns = {5};
  rules.colours = [](char c) {
    const Ink ink = ink_for(c);
    return IndexSet{ink.colour, ink.shade};
  };
  require_cell_rules(sheet, television_layout, rules);
  return sheet;
}

}  // namespace art
