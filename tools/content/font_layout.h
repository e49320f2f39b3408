// The four fonts the demo carries: where each sheet lives, its glyph cell, the codes it draws in
// sheet order, its blank colour, margins and the colours each kind of glyph may use.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "tools/content/content_layout.h"

namespace content {

enum class FontId { jumping, writer, television, ball };

// A kind of glyph within a font (letters, digits, ...) and the colours it may use; the blank
// colour is always among them.
struct GlyphKind {
  const char* name;
  std::string_view codes;    // the characters of this kind
  std::vector<int> colours;  // ascending
};

struct FontRole {
  FontId id;
  const char* sheet;        // under fonts/
  const char* symbol;       // the FontTable in content/fonts.h
  int width, rows;          // glyph cell
  std::string_view glyphs;  // the drawn codes in sheet order
  int blank_colour;
  PaletteId palette;
  int codes;  // the table's size
  std::vector<GlyphKind> kinds;
  std::vector<int> blank_rows, blank_columns;
  // Glyph columns the font's scroller leaves standing on the screen after a letter's last frame,
  // with nothing to cover them: they must hold the blank colour too, or they draw a trail.
  std::vector<int> trail_columns;
};

constexpr const char* fonts_folder = "fonts";
constexpr int font_highest_colour = 247;

const std::array<FontRole, 4>& font_roles();
const FontRole& font_role(FontId id);

// The kind a drawn code belongs to; every code of `role.glyphs` has one.
const GlyphKind& glyph_kind(const FontRole& role, char code);

// A code as the checker names it: 'A', or code 34 for the double quote.
std::string glyph_name(char code);

}  // namespace content
