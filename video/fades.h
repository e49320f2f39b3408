// The one shared fade state and the fades that step it. A fade moves every channel one level a
// step, so 63 steps take any 6-bit value to its end; `delay` calls make one step. The fades know
// no scene: each call is given the palette it fades towards and the colours it fades.
#pragma once

#include <stdint.h>

#include "video/palette.h"

enum class FadeDirection : uint8_t { in, out };

struct FadeState {
  Palette current;       // what the fades last wrote, per colour; the hardware is never read back
  uint8_t step_count;    // steps done in this fade; 63 means finished
  uint16_t delay;        // calls of a fade step per actual step
  uint16_t delay_count;  // calls since the last step
  FadeDirection direction;
};

constexpr uint8_t fade_steps = 63;

extern FadeState fade_state;
extern const FadeState fade_start;  // the values fade_state starts the run with

// Starts a fade in `direction` from the colours `current` holds, no step made yet. The delay and
// the calls counted towards it go on as they were.
void fade_begin(FadeDirection direction);
// One fade call over the `count` colours of `colours`, written from the last to the first,
// towards their values in `target` (in) or black (out).
void fade_step_listed(const Palette& target, const uint8_t* colours, uint8_t count);
// One fade call over colours 255 down to 1, towards `target` (in) or black (out).
void fade_step_all(const Palette& target);
