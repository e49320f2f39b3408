// The wave logo of stage A: the 62 x 55 logo picture, each row shifted sideways by the entry of
// the wave table that row stands on, the wave moving up through the logo one row per frame.
#pragma once

#include <stdint.h>

// Indices into wave_table (content/motion_tables.h).
struct WaveCursors {
  uint16_t start;  // moved on one entry per frame: the entry row 0 takes
  uint16_t draw;   // walks down the logo's rows within a frame
  uint16_t clear;  // walks down the rows of the clear, from the last frame's start
};

extern const WaveCursors wave_cursors_start;
extern WaveCursors wave_cursors;

// The entry at `cursor`, moving the cursor one entry on; a cursor on the end mark goes back to
// entry 0 first, so it returns the first entry and ends on entry 1.
uint16_t wave_next(uint16_t& cursor);
// One frame of stage A's logo, ending in this frame's retrace wait.
void wave_logo_frame();
// Once, after stage A's last frame: colour 0 over the logo, along the last frame's offsets.
void wave_logo_clear();
