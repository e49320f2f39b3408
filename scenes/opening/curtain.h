// The interlace curtain below the logo: picture "velmarin.002" (320 x 85) built up, and later
// taken away, one line every third call, the even lines from the bottom up, then the odd lines
// from the top down, over and over.
#pragma once

#include <stdint.h>

enum class CurtainDirection : uint8_t {
  descending,  // even lines, upward on the screen
  ascending,   // odd lines, downward
};

enum class CurtainMode : uint8_t {
  draw,   // the picture line
  erase,  // colour 0 in its place
};

struct CurtainState {
  uint16_t line;  // picture line to act on next, shown on screen row line + 115
  CurtainDirection direction;
  uint16_t delay_count;  // calls since the last step
  uint16_t delay;        // calls per step
};

extern const CurtainState curtain_start;
extern CurtainState curtain;

// One call, once a frame: every third call acts on one line and moves on. The erase continues
// from wherever the drawing left the curtain.
void curtain_step(CurtainMode mode);
