// The opening scene's test fixture: a fresh virtual PC with the scene's records back at their
// start values, patterned pictures in the logo and curtain handles, and screen helpers.
#pragma once

#include <vector>

#include "frame/picture_files.h"
#include "scenes/opening/curtain.h"
#include "scenes/opening/jump_scroller.h"
#include "scenes/opening/wave_logo.h"
#include "scenes/opening/writer.h"
#include "tests/support/machine_test.h"

class OpeningTest : public MachineTest {
 protected:
  // Picture "velmarin.00N" from a pattern file with seed N, in its handle.
  void load_picture_file(uint8_t position, size_t bytes) {
    char name[16];
    std::snprintf(name, sizeof name, "velmarin.%03d", position + 1);
    write_pattern_file(name, bytes, static_cast<uint8_t>(position + 1));
    pictures[position] = load(name, bytes);
  }
  static uint8_t picture_byte(uint8_t position, size_t index) {
    return pattern_byte(index, static_cast<uint8_t>(position + 1));
  }

  // A screen on which every row and every column differs from its mirror image and no pixel is
  // colour 0, so that moved, cleared and untouched pixels all show.
  static uint8_t patterned(int x, int y) { return static_cast<uint8_t>(1 + (x + y) % 254); }
  void pattern_screen() {
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x)
        screen_write(static_cast<uint16_t>(y * 320 + x), patterned(x, y));
    }
  }
  std::vector<uint8_t> screen_now() {
    return std::vector<uint8_t>(pc.screen(), pc.screen() + 64000);
  }
  uint64_t frames() { return pc.retraces(); }
};
