// What a frame-capture build captures, fixed when it is built: VELMARIN_CAPTURE_FRAMES is a comma
// list of retraces in ascending order, VELMARIN_CAPTURE_ESCAPE the retrace at which Escape goes
// into the BIOS key queue (0: never).
#pragma once

#include <stdint.h>

#ifndef VELMARIN_CAPTURE_FRAMES
#error "a frame-capture build needs VELMARIN_CAPTURE_FRAMES"
#endif
#ifndef VELMARIN_CAPTURE_ESCAPE
#define VELMARIN_CAPTURE_ESCAPE 0
#endif

constexpr uint32_t capture_frames[] = {VELMARIN_CAPTURE_FRAMES};
constexpr uint16_t capture_frame_count = sizeof capture_frames / sizeof capture_frames[0];
constexpr uint32_t capture_escape_frame = VELMARIN_CAPTURE_ESCAPE;

constexpr bool capture_frames_ascending() {
  for (uint16_t i = 1; i < capture_frame_count; ++i) {
    if (capture_frames[i] <= capture_frames[i - 1])
      return false;
  }
  return capture_frames[0] >= 1;
}
static_assert(capture_frames_ascending(), "capture frames count from 1 and must ascend");
