// Font sheets that keep every rule of their font, for tests that break one rule at a time.
#pragma once

#include <filesystem>

#include "tools/content/font_layout.h"
#include "tools/content/palette_source.h"
#include "files/indexed_png.h"

namespace content_test {

// A sheet for `role`: every glyph blank but for a small block inside its margins in two of its
// kind's colours; the PLTE taken from `palette`.
png_io::IndexedImage valid_font_sheet(const content::FontRole& role,
                                      const content::PaletteSource& palette);

// Sets pixel (x, y) of the glyph at sheet position `glyph`.
void put_glyph_pixel(const content::FontRole& role, png_io::IndexedImage* sheet, size_t glyph,
                     int x, int y, int colour);

// Writes the four valid sheets under `folder`/fonts, their PLTEs from the palettes already
// written under `folder`/palettes.
void write_valid_fonts(const std::filesystem::path& folder);

}  // namespace content_test
