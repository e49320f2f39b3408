// The ball scroller's background table, worked out once at compile time from the colour rule.
#include "scenes/finale/ball_background.h"

#include <stdint.h>

static constexpr BackgroundTable ball_background_table() {
  BackgroundTable table = {};
  for (int colour = 0; colour < 256; ++colour)
    table.is_background[colour] = static_cast<int8_t>(colour) < 13 || colour == 31;
  return table;
}

constexpr BackgroundTable ball_background = ball_background_table();
