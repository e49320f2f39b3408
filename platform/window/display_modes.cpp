// Choosing among the display's modes by size, at the VGA's rate only.
#include "platform/window/display_modes.h"

#include <cstddef>

#include "frame/pc_layout.h"

namespace window {

// Scans the list once, returning at the first usable mode of the desktop's size and otherwise
// remembering the largest usable one.
int seventy_hertz_mode(const std::vector<ModeSize>& modes, const ModeSize& desktop) {
  int best = -1;
  long best_area = 0;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const ModeSize& mode = modes[i];
    if (mode.refresh_hz != vga_refresh_hz || mode.width < screen_width ||
        mode.height < screen_height) {
      continue;
    }
    if (mode.width == desktop.width && mode.height == desktop.height)
      return static_cast<int>(i);
    long area = static_cast<long>(mode.width) * mode.height;
    // Strictly greater, so the earliest of equal areas stays: 640 x 400 is not displaced by a
    // later 400 x 640.
    if (area > best_area) {
      best = static_cast<int>(i);
      best_area = area;
    }
  }
  return best;
}

}  // namespace window
