// Glyph copies: straight row copies for the opaque and clipped ones, a test per pixel for the
// keyed and behind ones.
#include "video/blitters.h"

#include "frame/pc_layout.h"
#include "frame/platform.h"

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

// A block of whole glyph rows at a time goes through near memory: two rectangle moves instead of
// a platform call for every pixel, which on the PC is the ball scroller's whole frame time. A
// glyph row wider than a piece goes in pieces side by side.
static constexpr uint16_t behind_piece = 64;
static constexpr uint16_t behind_block = 512;  // bytes of near memory, on the stack

// Whether the glyph's pixel replaces the one on screen.
static inline void cover_pixel(uint8_t& seen, uint8_t pixel, const bool* is_background) {
  if (is_background[seen])
    seen = pixel;
}

// The pixel test over one piece. It runs for every pixel of the ball scroller's frames, the DOS
// build's heaviest, so four pixels that already show the glyph's own are passed over with one
// 32-bit comparison: whichever of them count as background, nothing would change. Before the
// first letter enters, the blank glyphs find most of the band as they left it.
static void cover_background(uint8_t* seen, const uint8_t* pixels, unsigned count,
                             const bool* is_background) {
  unsigned c = 0;
  for (; c + 4 <= count; c += 4) {
    uint32_t shown;
    uint32_t drawn;
    __builtin_memcpy(&shown, seen + c, 4);
    __builtin_memcpy(&drawn, pixels + c, 4);
    if (shown == drawn)
      continue;
    cover_pixel(seen[c], pixels[c], is_background);
    cover_pixel(seen[c + 1], pixels[c + 1], is_background);
    cover_pixel(seen[c + 2], pixels[c + 2], is_background);
    cover_pixel(seen[c + 3], pixels[c + 3], is_background);
  }
  for (; c < count; ++c)
    cover_pixel(seen[c], pixels[c], is_background);
}

// Column pieces outside, blocks of rows inside: a glyph no wider than a piece (every font's) is one
// piece, and a ball letter one block. Each pixel's fate depends on its own two bytes only, so the
// order the pieces go in changes nothing on the screen.
void blit_behind_from(const Glyph& glyph, uint16_t x, uint16_t y, uint16_t first_column,
                      const BackgroundTable& background) {
  uint8_t seen[behind_block];
  const uint16_t width = glyph.width;
  for (uint16_t done = first_column; done < width; done += behind_piece) {
    const uint16_t count = width - done < behind_piece ? width - done : behind_piece;
    const uint16_t block_rows = behind_block / count;
    uint16_t offset = screen_offset(x, y) + done;
    const uint8_t* row = glyph.pixels + done;
    for (uint16_t left = glyph.rows; left != 0;) {
      const uint16_t rows = left < block_rows ? left : block_rows;
      screen_rows_to_near(offset, seen, count, rows);
      uint8_t* seen_row = seen;
      for (uint16_t r = 0; r < rows; ++r) {
        cover_background(seen_row, row, count, background.is_background);
        seen_row += count;
        row += width;
      }
      screen_rows_from_near(offset, seen, count, rows);
      offset += rows * screen_width;
      left -= rows;
    }
  }
}

void blit_behind(const Glyph& glyph, uint16_t x, uint16_t y, const BackgroundTable& background) {
  blit_behind_from(glyph, x, y, 0, background);
}
