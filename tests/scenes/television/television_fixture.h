// A machine in mode 13h with the television's pictures loaded from pattern files and the
// typewriter at its start, as the run order hands the scene over.
#pragma once

#include <vector>

#include "pc/pc_layout.h"
#include "scenes/television/television_window.h"
#include "scenes/television/typewriter.h"
#include "system/keyboard_guard.h"
#include "system/picture_files.h"
#include "tests/support/machine_test.h"
#include "video/fades.h"

class TelevisionTest : public MachineTest {
 protected:
  static constexpr int window_x = television_window_x, window_y = television_window_y,
                       window_width = television_window_width, window_rows = television_window_rows;
  static constexpr uint16_t set_rows = picture_files[television_picture].rows;

  void SetUp() override {
    load_demo_picture(television_picture);
    for (uint8_t channel = 0; channel < channel_picture_count; ++channel)
      load_demo_picture(first_channel_picture + channel);
    bios_set_mode(video_mode_graphics);
    fade_state.delay = 1;  // as the run order sets it before the scene
  }

  std::vector<uint8_t> screen() const { return screen_now(); }

  // Pixel (x, y) of the set's screen showing picture file `file` (velmarin.004 ... .009).
  static uint8_t channel_pixel(int file, int x, int y) {
    return pattern_byte((y - window_y) * window_width + (x - window_x), static_cast<uint8_t>(file));
  }
  static bool in_window(int x, int y) {
    return x >= window_x && x < window_x + window_width && y >= window_y &&
           y < window_y + window_rows;
  }
};
