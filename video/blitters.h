// The four ways of putting a glyph on the screen. Each takes the glyph's top-left pixel (x, y),
// turns it into one screen offset and steps 320 bytes a row; nothing is clipped at the edges.
#pragma once

#include <stdint.h>

#include "video/glyph.h"

// Every pixel written. The writer's letters.
void blit_opaque(const Glyph& glyph, uint16_t x, uint16_t y);
// Only glyph columns left_clip .. width - right_clip - 1 of each row, at x + left_clip onward;
// x may be negative as long as x + left_clip is not. The jumping scroller's letters.
void blit_clipped(const Glyph& glyph, int16_t x, uint16_t y, uint16_t left_clip,
                  uint16_t right_clip);
// Glyph pixels of colour `key` leave the screen as it is. The television typewriter.
void blit_keyed(const Glyph& glyph, uint16_t x, uint16_t y, uint8_t key);

// Which screen colours a glyph drawn behind may cover, one entry per colour.
struct BackgroundTable {
  bool is_background[256];
};

// Writes a pixel only where the screen holds a colour `background` lists, so the letters pass
// behind everything else. The ball scroller.
void blit_behind(const Glyph& glyph, uint16_t x, uint16_t y, const BackgroundTable& background);
// The same for glyph columns first_column onward only, at x + first_column onward.
void blit_behind_from(const Glyph& glyph, uint16_t x, uint16_t y, uint16_t first_column,
                      const BackgroundTable& background);
