// The television font's letterforms, drawn pixel by pixel: 5 x 5 strokes (rows 0-4; a comma's
// tail may drop into row 5), '#' a stroke, '.' the glass. The font adds each glyph's shadow.
#pragma once

#include <array>
#include <span>

namespace art {

struct TelevisionGlyph {
  char code;
  std::array<const char*, 6> rows;  // six rows of five pixels; column 5 is always glass
};

std::span<const TelevisionGlyph> television_glyphs();

}  // namespace art
