// Glyph copies: straight row copies for the opaque and clipped ones, a test per pixel for the
// keyed and behind ones.
#include "video/blitters.h"

#include "frame/platform.h"
#include "video/screen.h"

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

void blit_keyed(const Glyph& glyph, uint16_t x, uint16_t y) {
  uint16_t offset = screen_offset(x, y);
  const uint8_t* pixel = glyph.pixels;
  for (uint16_t r = 0; r < glyph.rows; ++r) {
    for (uint16_t c = 0; c < glyph.width; ++c, ++pixel) {
      if (*pixel != key_colour)
        screen_write(offset + c, *pixel);
    }
    offset += screen_width;
  }
}

// A piece of a row at a time goes through near memory: two block moves instead of a platform
// call for every pixel, which on the PC is the ball scroller's whole frame time.
static constexpr uint16_t behind_piece = 32;

void blit_behind(const Glyph& glyph, uint16_t x, uint16_t y) {
  uint8_t seen[behind_piece];
  uint16_t offset = screen_offset(x, y);
  const uint8_t* pixel = glyph.pixels;
  for (uint16_t r = 0; r < glyph.rows; ++r) {
    for (uint16_t done = 0; done < glyph.width;) {
      uint16_t count = glyph.width - done < behind_piece ? glyph.width - done : behind_piece;
      uint16_t at = offset + done;
      screen_copy_to_near(at, seen, count);
      for (uint16_t c = 0; c < count; ++c, ++pixel) {
        if (is_background_colour(seen[c]))
          seen[c] = *pixel;
      }
      screen_copy_near(at, seen, count);
      done += count;
    }
    offset += screen_width;
  }
}
