// The four ways of putting a glyph on the screen. Each takes the glyph's top-left pixel (x, y),
// turns it into one screen offset and steps 320 bytes a row; nothing is clipped at the edges.
#pragma once

#include <stdint.h>

#include "frame/pc_layout.h"
#include "video/glyph.h"

// Every pixel written. The writer's letters.
void blit_opaque(const Glyph& glyph, uint16_t x, uint16_t y);
// Only glyph columns left_clip .. width - right_clip - 1 of each row, at x + left_clip onward;
// x may be negative as long as x + left_clip is not. The jumping scroller's letters.
void blit_clipped(const Glyph& glyph, int16_t x, uint16_t y, uint16_t left_clip,
                  uint16_t right_clip);
// Glyph pixels of the key colour 29 leave the screen as it is. The television typewriter.
void blit_keyed(const Glyph& glyph, uint16_t x, uint16_t y);
// Writes a pixel only where the screen holds a background colour (below 13 as a signed byte, or
// 31), so the letters pass behind everything else. The ball scroller.
void blit_behind(const Glyph& glyph, uint16_t x, uint16_t y);

constexpr bool is_background_colour(uint8_t colour) {
  return static_cast<int8_t>(colour) < 13 || colour == 31;
}
