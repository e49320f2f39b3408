// The rules each font sheet must keep: its size, the colours each kind of glyph may use, the
// blank margins every glyph carries, the columns its scroller would leave standing on the screen,
// and a PLTE that shows the glyphs in the font's palette.
#pragma once

#include <string>

#include "files/indexed_png.h"
#include "tools/content/font_layout.h"
#include "tools/content/palette_source.h"
#include "tools/content/problem.h"

namespace content {

// `palette` is the font's palette, or null when it failed to read (the PLTE is then not
// compared). Problems are reported against `where`, the sheet's file.
Problems check_font_sheet(const FontRole& role, const png_io::IndexedImage& sheet,
                          const PaletteSource* palette, const std::string& where);

// The pixel at (x, y) of the glyph at sheet position `glyph`.
uint8_t glyph_pixel(const FontRole& role, const png_io::IndexedImage& sheet, size_t glyph, int x,
                    int y);

}  // namespace content
