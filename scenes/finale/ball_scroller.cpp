// The ball scroller's record and frames. Nothing is erased: the ball font's colours are themselves
// background colours, so a letter's last image is overwritten, and its blank column 14 covers the
// one column it moved.
#include "scenes/finale/ball_scroller.h"

#include "content/fonts.h"
#include "content/texts.h"
#include "pc/platform.h"
#include "system/keyboard_guard.h"
#include "video/blitters.h"

static constexpr uint16_t left_limit = 47;  // a slot at or left of it takes the next character
static constexpr uint16_t entry_x = 272;    // drawn first at 271, after the frame's step
static constexpr uint16_t ball_row = 40;

// Slots start 15 columns apart showing the jumping font's blank glyph (25 x 18, all colour 0), so
// the first frames clear the band before any ball letter enters.
static constexpr BallSlot start_slot(uint16_t k) {
  return {&jumping_blank, static_cast<uint16_t>(54 + ball_slot_spacing * k)};
}

constexpr BallScrollerState ball_scroller_start = {
    {start_slot(0), start_slot(1), start_slot(2), start_slot(3), start_slot(4), start_slot(5),
     start_slot(6), start_slot(7), start_slot(8), start_slot(9), start_slot(10), start_slot(11),
     start_slot(12), start_slot(13), start_slot(14)},
    0};
BallScrollerState ball_scroller = ball_scroller_start;

static void refill(BallSlot& slot, const uint8_t* text) {
  uint8_t code = text[ball_scroller.cursor];
  if (code == ball_text_end) {
    ball_scroller.cursor = 0;  // the terminator is never shown: the first byte follows the last
    code = text[0];
  }
  ++ball_scroller.cursor;
  slot.glyph = ball_font.glyphs[code];
  slot.x = entry_x;
}

// The blank start glyph is wider than the slot spacing (the content build checks it), so each blank
// shares its left-hand columns with the blank of the slot before, drawn just before it in the
// frame. A blank drawn over a blank's result changes nothing there (it covers only background, and
// its one colour is background), so those columns are left out.
static void draw_slot(const BallSlot& slot, const BallSlot* before) {
  const uint16_t width = slot.glyph->width;
  uint16_t first_column = 0;
  if (slot.glyph == &jumping_blank && before != nullptr && before->glyph == &jumping_blank &&
      before->x == slot.x - ball_slot_spacing)
    first_column = width - ball_slot_spacing;
  blit_behind_from(*slot.glyph, slot.x, ball_row, first_column, ball_background);
}

void ball_scroller_frame(const uint8_t* text) {
  BallSlot* slots = ball_scroller.slots;
  for (uint8_t k = 0; k < ball_slot_count; ++k) {
    BallSlot& slot = slots[k];
    if (slot.x <= left_limit)
      refill(slot, text);
    --slot.x;
    draw_slot(slot, k == 0 ? nullptr : &slots[k - 1]);
  }
}

void ball_scroller_run() {
  for (;;) {
    ball_scroller_frame(ball_text);
    key_window();
    if (bios_key_waiting()) {
      bios_read_key();  // whatever key it is; only Escape gets past the key filter
      return;
    }
  }
}
