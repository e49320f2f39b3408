// F12's screenshot, in two files: the picture on display as an indexed PNG with the VGA's 5:6
// pixel aspect, the same form as the recorder's frame dumps, named by the date and the retrace it
// shows; and beside it a copy of 1600 x 1200 square pixels (each VGA pixel 5 wide and 6 tall,
// 4:3 as a monitor shows mode 13h) for sharing: browsers and most viewers ignore the aspect tag
// and would show the first one squashed.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include "pc/pc_layout.h"

namespace window {

// Each VGA pixel of the square-pixel copy: 320 x 5 = 1600 across, 200 x 6 = 1200 down.
constexpr int copy_pixel_width = 5;
constexpr int copy_pixel_height = 6;

// "velmarin-YYYYMMDD-HHMMSS-frame-NNNNNN.png" for the local time `when` and retrace `frame`.
std::string screenshot_name(const std::tm& when, uint64_t frame);

struct ScreenshotFiles {
  std::filesystem::path exact;   // 320 x 200, the 5:6 aspect tagged
  std::filesystem::path square;  // 1600 x 1200, "-1600x1200" before ".png"
};

// Writes the screen bytes in the DAC's colours into `folder`: screenshot_name() and its square
// copy, with "-2", "-3", ... after the name's frame number where either file exists already.
// Returns the files written, or false with a one-line reason (and neither file, or only the first
// when the copy failed).
bool write_screenshot(const std::filesystem::path& folder, const std::tm& when, uint64_t frame,
                      const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                      ScreenshotFiles* written, std::string* error);

}  // namespace window
