// The fullscreen display mode: the VGA's own 70 Hz when the display offers it, so that every
// retrace is shown exactly once.
#pragma once

#include <vector>

namespace window {

struct ModeSize {
  int width = 0;
  int height = 0;
  int refresh_hz = 0;  // as SDL reports it: whole hertz, 0 when unknown
};

// The refresh rate a display mode needs to show each of the VGA's 70.086 retraces once.
constexpr int vga_refresh_hz = 70;

// The index in `modes` of the 70 Hz mode to use in fullscreen: the desktop's size if there is one
// at 70 Hz, else the largest 70 Hz mode at least 320 x 200; -1 when there is none.
int seventy_hertz_mode(const std::vector<ModeSize>& modes, const ModeSize& desktop);

}  // namespace window
