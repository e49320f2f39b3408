// Glyph copies: straight row copies for the opaque and clipped ones, a test per pixel for the
// keyed and behind ones.
#include "video/blitters.h"

#include "pc/pc_layout.h"
#include "pc/platform.h"

void blit_opaque(const Glyph& glyph, uint16_t x, uint16_t y) {
  uint16_t offset = screen_offset(x, y);
  const uint8_t* row = glyph.pixels;
  for (uint16_t r = 0; r < glyph.rows; ++r) {
    screen_copy_near(offset, row, glyph.width);
    row += glyph.width;
    offset += screen_width;
  }
}

void blit_clipped(const Glyph& glyph, int16_t x, uint16_t y, uint16_t left_clip,
                  uint16_t right_clip) {
  int visible = glyph.width - left_clip - right_clip;
  if (visible <= 0)
    return;
  uint16_t offset = static_cast<uint16_t>(y * screen_width + x + left_clip);
  const uint8_t* row = glyph.pixels + left_clip;
  for (uint16_t r = 0; r < glyph.rows; ++r) {
    screen_copy_near(offset, row, static_cast<uint16_t>(visible));
    row += glyph.width;
    offset += screen_width;
  }
}

void blit_keyed(const Glyph& glyph, uint16_t x, uint16_t y, uint8_t key) {
  uint16_t offset = screen_offset(x, y);
  const uint8_t* pixel = glyph.pixels;
  for (uint16_t r = 0; r < glyph.rows; ++r) {
    for (uint16_t c = 0; c < glyph.width; ++c, ++pixel) {
      if (*pixel != key)
        screen_write(offset + c, *pixel);
    }
    offset += screen_width;
  }
}

// The test runs on the screen's own bytes, a whole glyph in one platform call: the ball scroller
// draws fifteen of these a frame, the DOS build's heaviest work.
void blit_behind_from(const Glyph& glyph, uint16_t x, uint16_t y, uint16_t first_column,
                      const BackgroundTable& background) {
  if (first_column >= glyph.width)
    return;
  screen_rows_where_replaceable(screen_offset(x, y) + first_column, glyph.pixels + first_column,
                                glyph.width - first_column, glyph.rows, glyph.width,
                                background.is_background);
}

void blit_behind(const Glyph& glyph, uint16_t x, uint16_t y, const BackgroundTable& background) {
  blit_behind_from(glyph, x, y, 0, background);
}
