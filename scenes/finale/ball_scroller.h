// The ball scroller: fifteen letters made of balls move leftward across the upper finale picture,
// drawn only on its background colours so that they pass behind it. Its text loops without end.
#pragma once

#include <stdint.h>

#include "video/blitters.h"
#include "video/glyph.h"

constexpr uint8_t ball_slot_count = 15;
// A ball letter's width: each slot follows the one before at this distance.
constexpr uint16_t ball_slot_spacing = 15;

struct BallSlot {
  const Glyph* glyph;  // the letter shown
  uint16_t x;          // screen column of the glyph's column 0
};

struct BallScrollerState {
  BallSlot slots[ball_slot_count];
  uint16_t cursor;  // index of the next byte of the text
};

extern const BallScrollerState ball_scroller_start;
extern BallScrollerState ball_scroller;

// The colours the letters pass in front of: everything below 13 as a signed byte (0-12 and
// 128-255), and 31. Every other colour of the finale's pictures hides them.
constexpr bool is_ball_background(uint8_t colour) {
  return static_cast<int8_t>(colour) < 13 || colour == 31;
}

constexpr BackgroundTable ball_background_table() {
  BackgroundTable table = {};
  for (int colour = 0; colour < 256; ++colour)
    table.is_background[colour] = is_ball_background(static_cast<uint8_t>(colour));
  return table;
}

inline constexpr BackgroundTable ball_background = ball_background_table();

// Moves every slot one column left and draws it, refilling those that have reached the left limit
// from `text` (the ball text; a test's own), which runs on past its terminator from its first byte.
void ball_scroller_frame(const uint8_t* text);
// Runs frames until a key is waiting, takes that key and returns.
void ball_scroller_run();
