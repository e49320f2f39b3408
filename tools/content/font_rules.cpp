// Font sheet rules of the content checker. Each glyph is checked on its own, so that a problem
// names the glyph and the pixel in the glyph's own coordinates.
#include "tools/content/font_rules.h"

#include <algorithm>
#include <array>
#include <functional>

#include "tools/content/picture_rules.h"

namespace content {
namespace {

// Checks a font sheet, whose glyphs stand side by side in one row, and describes each broken rule.
// check_font_sheet first compares the sheet's size with the role, because glyph_pixel computes
// offsets from it without bounds checks; then check_glyph takes the glyphs one by one. Each rule
// there is a small test handed to find_in_glyph, which returns a GlyphPixels: how many pixels
// matched, where the first one is and which colours they have. A count of zero means the rule
// holds, and the position then means nothing.
struct GlyphPixels {
  int count = 0;
  int first_x = 0, first_y = 0;
  std::vector<int> colours;  // ascending, each once
};

// The pixels of one glyph for which `test(x, y, colour)` holds.
GlyphPixels find_in_glyph(const FontRole& role, const png_io::IndexedImage& sheet, size_t glyph,
                          const std::function<bool(int, int, int)>& test) {
  GlyphPixels found;
  // Indexed by colour; glyph_pixel returns a uint8_t, so 256 entries cover every value.
  std::array<bool, 256> seen{};
  for (int y = 0; y < role.rows; ++y) {
    for (int x = 0; x < role.width; ++x) {
      const int colour = glyph_pixel(role, sheet, glyph, x, y);
      if (!test(x, y, colour)) {
        continue;
      }
      // The count is tested before it is raised, so only the first match sets the position: the
      // topmost row, and the leftmost pixel within it.
      if (found.count++ == 0) {
        found.first_x = x;
        found.first_y = y;
      }
      seen[colour] = true;
    }
  }
  // Walking the flags in index order is what makes the list ascending and free of duplicates.
  for (int c = 0; c < 256; ++c) {
    if (seen[c]) {
      found.colours.push_back(c);
    }
  }
  return found;
}

// The glyph number counts from 1 but sheet columns from 0: the second jumping glyph reads "glyph 2
// ('B', sheet columns 25-49)".
std::string glyph_where(const FontRole& role, size_t glyph) {
  const int left = static_cast<int>(glyph) * role.width;
  return "glyph " + std::to_string(glyph + 1) + " (" + glyph_name(role.glyphs[glyph]) +
         ", sheet columns " + std::to_string(left) + "-" + std::to_string(left + role.width - 1) +
         ")";
}

std::string first_at(const GlyphPixels& found) {
  return std::to_string(found.count) + (found.count == 1 ? " pixel" : " pixels") + ", first at (" +
         std::to_string(found.first_x) + ", " + std::to_string(found.first_y) + ") in the glyph";
}

// Names just the margins the font has: the television font has a blank column and no blank rows,
// so its text starts directly with "column".
std::string margin_text(const FontRole& role) {
  std::string text;
  if (!role.blank_rows.empty()) {
    text += (role.blank_rows.size() == 1 ? "row " : "rows ") + describe_indices(role.blank_rows);
  }
  if (!role.blank_columns.empty()) {
    text += std::string(text.empty() ? "" : " and ") +
            (role.blank_columns.size() == 1 ? "column " : "columns ") +
            describe_indices(role.blank_columns);
  }
  return text;
}

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The rules are independent, and one pixel can break several: colour 250 in column 0 of a jumping
// letter is reported both as too high and as a mark in the blank margin.
void check_glyph(const FontRole& role, const png_io::IndexedImage& sheet, size_t glyph,
                 const std::string& where, Problems* problems) {
  const std::string name = glyph_where(role, glyph);
  const GlyphPixels high =
      find_in_glyph(role, sheet, glyph, [](int, int, int c) { return c > font_highest_colour; });
  if (high.count > 0) {
    problems->push_back({where, name + " uses colours " + describe_indices(high.colours) +
                                    ", above " + std::to_string(font_highest_colour) + " (" +
                                    first_at(high) + ")"});
  }
  // Throws if no kind lists the glyph's code, so a new glyph in the role also needs a place in one
  // of its kinds.
  const GlyphKind& kind = glyph_kind(role, role.glyphs[glyph]);
  const GlyphPixels foreign = find_in_glyph(role, sheet, glyph, [&kind](int, int, int c) {
    // Colours above the limit are left out because the check before has already reported them.
    return c <= font_highest_colour && !contains(kind.colours, c);
  });
  if (foreign.count > 0) {
    problems->push_back({where, name + " uses colours " + describe_indices(foreign.colours) +
                                    "; a " + kind.name + " of " + role.sheet + " may use only " +
                                    describe_indices(kind.colours) + " (" + first_at(foreign) +
                                    ")"});
  }
  // A pixel in either a blank row or a blank column counts, and one in both counts once.
  const GlyphPixels margin = find_in_glyph(role, sheet, glyph, [&role](int x, int y, int c) {
    return c != role.blank_colour &&
           (contains(role.blank_rows, y) || contains(role.blank_columns, x));
  });
  if (margin.count > 0) {
    problems->push_back({where, name + ": its blank margin (" + margin_text(role) +
                                    ") must be all colour " + std::to_string(role.blank_colour) +
                                    " (" + first_at(margin) + " of other colours)"});
  }
  // Kept apart from the margin so that the message can give the reason. In the jumping font this
  // is column 22, which is not among its blank columns.
  const GlyphPixels trail = find_in_glyph(role, sheet, glyph, [&role](int x, int, int c) {
    return c != role.blank_colour && contains(role.trail_columns, x);
  });
  if (trail.count > 0) {
    problems->push_back(
        {where, name + ": " + (role.trail_columns.size() == 1 ? "column " : "columns ") +
                    describe_indices(role.trail_columns) + " must be all colour " +
                    std::to_string(role.blank_colour) +
                    ", or the scroller leaves a trail of it at the screen's left edge (" +
                    first_at(trail) + " of other colours)"});
  }
  // An entirely blank glyph satisfies the margin and trail rules, so it needs a test of its own.
  const GlyphPixels drawn = find_in_glyph(
      role, sheet, glyph, [&role](int, int, int c) { return c != role.blank_colour; });
  if (drawn.count == 0) {
    problems->push_back({where, name + " is empty, all colour " +
                                    std::to_string(role.blank_colour) +
                                    "; every glyph on the sheet must be drawn"});
  }
}

}  // namespace

uint8_t glyph_pixel(const FontRole& role, const png_io::IndexedImage& sheet, size_t glyph, int x,
                    int y) {
  // Skips y full sheet rows, then the glyphs to the left. The jumping sheet is 27 x 25 = 675
  // pixels wide, so glyph 1 at (3, 2) is pixel 2 * 675 + 25 + 3 = 1378.
  return sheet.pixels[static_cast<size_t>(y) * sheet.width + glyph * role.width + x];
}

Problems check_font_sheet(const FontRole& role, const png_io::IndexedImage& sheet,
                          const PaletteSource* palette, const std::string& where) {
  Problems problems;
  const int width = static_cast<int>(role.glyphs.size()) * role.width;
  if (sheet.width != width || sheet.height != role.rows) {
    problems.push_back({where, "is " + std::to_string(sheet.width) + " x " +
                                   std::to_string(sheet.height) + " pixels, must be " +
                                   std::to_string(width) + " x " + std::to_string(role.rows) +
                                   " (" + std::to_string(role.glyphs.size()) + " glyphs of " +
                                   std::to_string(role.width) + " x " + std::to_string(role.rows) +
                                   " side by side)"});
    // Stops here because with a wrong size the glyph cells would be misplaced or reach past the
    // pixels.
    return problems;
  }
  for (size_t glyph = 0; glyph < role.glyphs.size(); ++glyph) {
    check_glyph(role, sheet, glyph, where, &problems);
  }
  // A null palette skips just this comparison; the glyph rules above work on colour indices and do
  // not need it.
  if (palette) {
    check_plte(sheet, role.palette, *palette, where, &problems);
  }
  return problems;
}

}  // namespace content
