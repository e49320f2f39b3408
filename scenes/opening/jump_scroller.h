// The jumping scroller of stage B: the scroll text in the jumping font (25 x 18) moving right to
// left across the upper screen, each letter bouncing on its own phase of one bounce curve. Its
// text carries the three cues for the writer.
#pragma once

#include <stdint.h>

#include "video/glyph.h"

constexpr uint8_t letter_slot_count = 13;

struct LetterSlot {
  const Glyph* glyph;     // the letter shown, from the jumping font
  int16_t x;              // screen column of the glyph's column 0
  uint16_t bounce_index;  // 0-65 in bounce_table; 65, the end mark, counts as 0
  uint16_t right_clip;    // glyph columns hidden at the right
  uint16_t left_clip;     // glyph columns hidden at the left
};

struct JumpScrollerState {
  LetterSlot slots[letter_slot_count];  // handled in order 0 ... 12 every frame
  uint16_t cursor;                      // next byte of scroll_text
};

extern const JumpScrollerState jump_scroller_start;
extern JumpScrollerState jump_scroller;

// One frame: every slot moved, refilled when it has left on the left, and drawn; then the
// frame's key window and Escape check. False, with nothing more drawn or waited for, once a
// refill meets the end of the text.
bool jump_scroller_frame();
// Frames until the scroll text ends; Escape quits the demo.
void jump_scroller_run();
