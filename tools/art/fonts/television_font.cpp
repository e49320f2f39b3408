#include "tools/art/fonts/television_font.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/art/fonts/television_glyphs.h"

namespace art {

namespace {

constexpr uint8_t glass = 29;

struct Ink {
  uint8_t stroke, shadow;  // shadow == stroke: the glyph has none
};

// Letters and the marks that sit among words in ice white, digits and the signs of sums and prices
// in the same ink's deeper blue, both over a black shadow that keeps them legible on a bright
// picture; the lower case in amber, which has no shadow colour.
Ink ink_for(char c) {
  if (c >= 'a' && c <= 'z') {
    return {20, 20};
  }
  if ((c >= 'A' && c <= 'Z') || std::string_view("!?.,'\":;-").find(c) != std::string_view::npos) {
    return {4, 13};
  }
  return {99, 2};
}

constexpr int stroke_columns = 5;  // column 5 stays glass: the gap to the next letter

// The shadow falls down and to the right of the strokes, one pixel, inside the cell.
bool in_shadow(const std::array<std::array<bool, 6>, 6>& stroke, int x, int y) {
  if (stroke[y][x]) {
    return false;
  }
  const bool left = x > 0 && stroke[y][x - 1];
  const bool above = y > 0 && stroke[y - 1][x];
  const bool diagonal = x > 0 && y > 0 && stroke[y - 1][x - 1];
  return left || above || diagonal;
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
    std::array<std::array<bool, 6>, 6> stroke{};
    for (int y = 0; y < 6; ++y) {
      const std::string_view row = design.rows[static_cast<size_t>(y)];
      if (row.size() != stroke_columns) {
        throw std::runtime_error(std::string("television glyph '") + c + "' row " +
                                 std::to_string(y) + " is not five pixels wide");
      }
      for (int x = 0; x < stroke_columns; ++x) {
        const char p = row[static_cast<size_t>(x)];
        if (p != '#' && p != '.') {
          throw std::runtime_error(std::string("television glyph '") + c + "' has a pixel '" + p +
                                   "', neither a stroke '#' nor glass '.'");
        }
        stroke[y][x] = p == '#';
      }
    }
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < stroke_columns; ++x) {
        if (stroke[y][x]) {
          cell.at(x, y) = ink.stroke;
        } else if (ink.shadow != ink.stroke && in_shadow(stroke, x, y)) {
          cell.at(x, y) = ink.shadow;
        }
      }
    }
  }
  CellRules rules;
  rules.blank = glass;
  rules.blank_columns = {5};
  rules.colours = [](char c) {
    const Ink ink = ink_for(c);
    return IndexSet{ink.stroke, ink.shadow};
  };
  require_cell_rules(sheet, television_layout, rules);
  return sheet;
}

}  // namespace art
