// The four fonts the demo carries, built from content/fonts/*.png. Every code a font does not draw
// (the space and codes 0-31 among them) refers to that font's blank glyph.
#pragma once

#include "video/glyph.h"

constexpr int font_codes = 91;              // codes 0-90
constexpr int television_font_codes = 118;  // codes 0-117

extern const FontTable<font_codes> jumping_font;                // 25 x 18
extern const FontTable<font_codes> writer_font;                 // 20 x 18
extern const FontTable<television_font_codes> television_font;  // 6 x 6
extern const FontTable<font_codes> ball_font;                   // 15 x 15

// The blank glyphs, all of the font's blank colour, for records that start out showing one.
extern const Glyph jumping_blank;
extern const Glyph writer_blank;
extern const Glyph television_blank;
extern const Glyph ball_blank;
