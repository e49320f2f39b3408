// The opening scene's test fixture: a fresh virtual PC with the scene's records at their start
// values, and a patterned screen.
#pragma once

#include <vector>

#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "scenes/opening/curtain.h"
#include "scenes/opening/jump_scroller.h"
#include "scenes/opening/wave_logo.h"
#include "scenes/opening/writer.h"
#include "system/picture_files.h"
#include "tests/support/machine_test.h"

class OpeningTest : public MachineTest {
 protected:
  // A screen on which every row and every column differs from its mirror image and no pixel is
  // colour 0, so that moved, cleared and untouched pixels all show.
  static uint8_t patterned(int x, int y) { return static_cast<uint8_t>(1 + (x + y) % 254); }
  void pattern_screen() {
    for (uint16_t y = 0; y < screen_height; ++y) {
      for (uint16_t x = 0; x < screen_width; ++x)
        screen_write(screen_offset(x, y), patterned(x, y));
    }
  }
  uint64_t frames() { return pc.retraces(); }
};
