// The writer: types a page of big letters (the writer font, 20 x 18) one character every three
// frames at the top of the screen and clears its pages with the fold and mirror wipes. Its text
// is one stream cut into segments; each call types the next one, so the state lasts across the
// three calls from the jumping scroller and the fourth from the run order.
#pragma once

#include <stdint.h>

struct WriterState {
  uint16_t cursor;  // next byte of writer_text
  int16_t x;        // screen column of the next character
  int16_t y;        // screen row of the next character; moving up may take it above the screen
};

// Where a page starts: the top line, 10 pixels in.
constexpr int16_t writer_home_x = 10;
constexpr int16_t writer_home_y = 10;

extern const WriterState writer_start;
extern WriterState writer;

// Types the next segment and returns at its end code; Escape quits the demo while it types.
void writer_run();
