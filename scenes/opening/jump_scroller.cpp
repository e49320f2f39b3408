// The jumping scroller's slots. A letter enters at the right one 2-pixel strip a frame, is drawn
// opaquely every frame (its blank border, 3 rows above and below and 2 columns at the right,
// covers its image of the frame before) and is refilled 170 frames later, after leaving on the
// left. Thirteen slots over 170 frames put the letters 26 pixels apart.
#include "scenes/opening/jump_scroller.h"

#include "content/fonts.h"
#include "content/motion_tables.h"
#include "content/texts.h"
#include "scenes/opening/writer.h"
#include "system/keyboard_guard.h"
#include "system/way_out.h"
#include "video/blitters.h"

// Slot k starts blank at x = 26k on bounce entry 14 - k: thirteen invisible letters that leave
// one by one at the left and come back as the text's first letters.
constexpr JumpScrollerState jump_scroller_start = {
    {
        {&jumping_blank, 0, 14, 0, 0},
        {&jumping_blank, 26, 13, 0, 0},
        {&jumping_blank, 52, 12, 0, 0},
        {&jumping_blank, 78, 11, 0, 0},
        {&jumping_blank, 104, 10, 0, 0},
        {&jumping_blank, 130, 9, 0, 0},
        {&jumping_blank, 156, 8, 0, 0},
        {&jumping_blank, 182, 7, 0, 0},
        {&jumping_blank, 208, 6, 0, 0},
        {&jumping_blank, 234, 5, 0, 0},
        {&jumping_blank, 260, 4, 0, 0},
        {&jumping_blank, 286, 3, 0, 0},
        {&jumping_blank, 312, 2, 0, 0},
    },
    0,
};
JumpScrollerState jump_scroller = jump_scroller_start;

static constexpr int16_t left_limit = -21;  // a slot at or beyond it has left the screen
static constexpr int16_t entry_x = 319;
static constexpr int16_t step = -2;
static constexpr uint16_t y_offset = 1;
// Moving a new letter's phase 14 entries back keeps every letter one entry behind the letter
// before it (two across the 28-pixel gap after slot 12), so the bounce runs along the line.
static constexpr uint8_t phase_back_off = 14;
static constexpr uint16_t entry_right_clip = 26;  // one more than the glyph: nothing shows yet
static constexpr uint16_t clip_step = 2;

static uint16_t backed_off(uint16_t bounce_index) {
  for (uint8_t k = 0; k < phase_back_off; ++k)
    bounce_index = bounce_index == 0 ? bounce_entries - 1 : bounce_index - 1;
  return bounce_index;
}

// The next letter of the text into `slot`, at the right edge; the writer runs at its cues. False
// at the end of the text.
static bool refill(LetterSlot& slot) {
  for (;;) {
    uint8_t code = scroll_text[jump_scroller.cursor++];
    if (code == scroll_text_end)
      return false;
    if (code == scroll_writer_cue) {
      writer_run();  // the letters stay as last drawn meanwhile
      continue;
    }
    slot.glyph = jumping_font.glyphs[code];
    slot.bounce_index = backed_off(slot.bounce_index);
    slot.x = entry_x;
    slot.right_clip = entry_right_clip;
    slot.left_clip = 0;
    return true;
  }
}

// The slot's row this frame, moving its bounce index on; the end mark sends it back to entry 0.
static uint16_t bounce_row(LetterSlot& slot) {
  if (bounce_table[slot.bounce_index] == 0)
    slot.bounce_index = 0;
  return bounce_table[slot.bounce_index++] + y_offset;
}

bool jump_scroller_frame() {
  for (LetterSlot& slot : jump_scroller.slots) {
    if (slot.x <= left_limit && !refill(slot))
      return false;
    slot.x += step;
    uint16_t y = bounce_row(slot);
    if (slot.right_clip != 0)
      slot.right_clip -= clip_step;
    if (slot.x <= 0)
      slot.left_clip += clip_step;
    blit_clipped(*slot.glyph, slot.x, y, slot.left_clip, slot.right_clip);
  }
  key_window();
  poll_escape();
  return true;
}

void jump_scroller_run() {
  while (jump_scroller_frame()) {
  }
}
