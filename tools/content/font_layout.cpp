// The font table.
#include "tools/content/font_layout.h"

#include <stdexcept>
#include <string>

#include "content/fonts.h"
#include "content/palettes.h"

namespace content {
namespace {

// Both ends of a range are included: {0, 0}, {24, 29} and {32, 46} give 1 + 6 + 15 = 22 colours.
// Nothing is sorted or merged, so ranges must be listed in ascending order without overlap to keep
// GlyphKind's colours ascending.
std::vector<int> colours_from(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<int> colours;
  for (const auto& [first, last] : ranges) {
    for (int c = first; c <= last; ++c) {
      colours.push_back(c);
    }
  }
  return colours;
}

constexpr std::string_view upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

// Built on the first call and kept until the program ends, so references to the roles stay valid.
// The entries must stand in FontId order, because font_role uses the enum value as the index.
const std::array<FontRole, 4>& font_roles() {
  static const std::array<FontRole, 4> roles = {{
      {FontId::jumping,
       "jumping.png",
       "jumping_font",
       25,
       18,
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ.",
       0,
       PaletteId::opening,
       font_codes,
       {{"letter", upper, {0, 132, 134, 155, 158, 246, 247}}, {"full stop", ".", {0, 10}}},
       {0, 1, 2, 15, 16, 17},
       {23, 24},
       // A letter's last frame shows glyph columns 22-24 at screen columns 1-3 (x = -21, left
       // clip 22); the next letters in its slot enter at the right, so column 22 stays at
       // screen column 1.
       {22}},
      {FontId::writer,
       "writer.png",
       "writer_font",
       20,
       18,
       upper,
       0,
       PaletteId::opening,
       font_codes,
       {{"letter", upper, colours_from({{0, 0}, {24, 29}, {32, 46}})}},
       {0},
       {0, 1, 19},
       {}},
      {FontId::television,
       "television.png",
       "television_font",
       6,
       6,
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&()*+,-./:;<=?\"'aeinou",
       key_colour,
       PaletteId::television,
       television_font_codes,
       {{"letter", "ABCDEFGHIJKLMNOPQRSTUVWXYZ!?.,'\":;-", {4, 13, 29}},
        {"digit", "0123456789#$%&()*+/<=", {2, 29, 99}},
        {"lower-case letter", "aeinou", {20, 29}}},
       {},
       {5},
       {}},
      {FontId::ball,
       "ball.png",
       "ball_font",
       15,
       15,
       "ABCDEFGHIJKLMNOPQRSTUVWYZ",
       0,
       PaletteId::finale,
       font_codes,
       {{"letter", "ABCDEFGHIJKLMNOPQRSTUVWYZ", colours_from({{0, 0}, {6, 6}, {8, 12}, {31, 31}})}},
       {},
       {0, 14},
       {}},
  }};
  return roles;
}

const FontRole& font_role(FontId id) {
  return font_roles()[static_cast<size_t>(id)];
}

// The first kind listing the code wins. In the television font '7' is not among the letters but is
// among the digits, so it may use colours 2, 29 and 99.
const GlyphKind& glyph_kind(const FontRole& role, char code) {
  for (const GlyphKind& kind : role.kinds) {
    if (kind.codes.find(code) != std::string_view::npos) {
      return kind;
    }
  }
  // Reached when no kind lists the code, as for '!' in the jumping font. That is a mismatch
  // between caller and table, not a content problem, so it throws instead of being reported.
  throw std::logic_error(std::string("font ") + role.sheet + " has no kind for " + code);
}

// Quote marks inside single quotes would be hard to read, so they are given by number: 34 for the
// double quote, 39 for the single one.
std::string glyph_name(char code) {
  if (code == '"' || code == '\'') {
    return "code " + std::to_string(static_cast<int>(code));
  }
  return std::string("'") + code + "'";
}

}  // namespace content
