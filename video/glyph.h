// Glyph records and font tables. A glyph is stored as it is drawn: rows, width (little-endian
// 16-bit), then rows x width palette indices, row after row.
#pragma once

#include <stdint.h>

struct Glyph {
  uint16_t rows;
  uint16_t width;
  uint8_t pixels[];  // rows * width bytes follow the header
};

// One glyph per character code; codes a font does not draw refer to its blank glyph.
template <int codes>
struct FontTable {
  const Glyph* glyphs[codes];
};
