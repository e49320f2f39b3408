// Writes the font data source.
#include "tools/content/font_data_source.h"

#include <cstdio>

#include "tools/content/font_layout.h"
#include "tools/content/font_rules.h"
#include "tools/content/source_writer.h"

namespace content {
namespace {

// Turns checked font sheets into source text, one font after another. For each role, append_font
// writes the blank glyph, then the drawn glyphs cut from the sheet, then the table of their
// addresses; the glyphs must come first because the table refers to them by name. Definitions and
// table entries get their names from the same helpers, so they agree. Those names start with the
// role's symbol less its "_font" ending, which every symbol must therefore have: "jumping_font"
// gives "jumping".
std::string font_prefix(const FontRole& role) {
  const std::string symbol = role.symbol;
  return symbol.substr(0, symbol.size() - std::string("_font").size());
}

// Uses the number because codes such as '?' cannot stand in an identifier: 'A' of the jumping font
// becomes jumping_glyph_65.
std::string glyph_symbol(const FontRole& role, char code) {
  return font_prefix(role) + "_glyph_" + std::to_string(static_cast<int>(code));
}

std::string blank_symbol(const FontRole& role) {
  return font_prefix(role) + "_blank";
}

// `linkage` is "static " for a glyph reached only through its table, "" for a blank glyph, which
// content/fonts.h declares so that records can start out showing it.
void append_glyph(const FontRole& role, const std::string& symbol, const std::string& comment,
                  const std::vector<int>& pixels, const char* linkage, std::string* out) {
  // Rows come before width here, the reverse of FontRole: the jumping font's 25 x 18 cell is
  // written as "18, 25,".
  char size[32];
  std::snprintf(size, sizeof size, "%d, %d,", role.rows, role.width);
  *out += '\n';
  *out += linkage;
  *out += "const Glyph " + symbol + " = {  // " + comment + "\n    ";
  *out += size;
  *out += "\n    {\n";
  std::string rows;
  append_number_rows(pixels, static_cast<size_t>(role.width), &rows);
  // One glyph row a line, indented under the brace.
  for (size_t start = 0; start < rows.size();) {
    // Each row must end in a newline, the last one too, since the search for it is what moves
    // start forward.
    const size_t end = rows.find('\n', start);
    *out += "    " + rows.substr(start, end - start + 1);
    start = end + 1;
  }
  *out += "    }};\n";
}

void append_font(const FontRole& role, const png_io::IndexedImage& sheet, std::string* out) {
  *out += "\n// " + std::string(role.sheet) + ": " + std::to_string(role.width) + " x " +
          std::to_string(role.rows) + ", " + std::to_string(role.glyphs.size()) + " drawn glyphs\n";
  const std::vector<int> blank(static_cast<size_t>(role.width) * role.rows, role.blank_colour);
  append_glyph(role, blank_symbol(role), "the space and every code not drawn", blank, "", out);
  for (size_t g = 0; g < role.glyphs.size(); ++g) {
    // Collected row by row from the top left, the order in which append_number_rows breaks them
    // into lines of role.width.
    std::vector<int> pixels;
    for (int y = 0; y < role.rows; ++y) {
      for (int x = 0; x < role.width; ++x) {
        pixels.push_back(glyph_pixel(role, sheet, g, x, y));
      }
    }
    append_glyph(role, glyph_symbol(role, role.glyphs[g]), glyph_name(role.glyphs[g]), pixels,
                 "static ", out);
  }
  *out += "\nconst FontTable<" +
          std::string(role.codes == 91 ? "font_codes" : "television_font_codes") + "> " +
          role.symbol + " = {{\n";
  // Every code from 0 gets an entry, so the table can be indexed by the code itself. The ball font
  // draws no X, so its entry 88 points at ball_blank.
  for (int code = 0; code < role.codes; ++code) {
    const bool drawn = role.glyphs.find(static_cast<char>(code)) != std::string::npos;
    *out += "    &";
    *out += drawn ? glyph_symbol(role, static_cast<char>(code)) : blank_symbol(role);
    *out += ",  // ";
    *out += std::to_string(code);
    if (drawn) {
      *out += ' ';
      *out += glyph_name(static_cast<char>(code));
    }
    *out += '\n';
  }
  *out += "}};\n";
}

}  // namespace

// Sheets are paired with roles by position, and each pointer is dereferenced, so none may be null.
// Sizes are not checked again here; a sheet must already have passed check_font_sheet.
std::string font_data_source(const std::array<const png_io::IndexedImage*, 4>& sheets) {
  std::string out =
      generated_header("The demo's four fonts", "content/fonts/*.png", {"content/fonts.h"});
  for (size_t i = 0; i < font_roles().size(); ++i) {
    append_font(font_roles()[i], *sheets[i], &out);
  }
  return out;
}

}  // namespace content
