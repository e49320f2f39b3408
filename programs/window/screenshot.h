// F12's screenshot, in two files: the picture on display as an indexed PNG with the VGA's 5:6
// pixel aspect, the same form as the recorder's frame dumps, named by the date and the retrace it
// shows; and beside it a copy of 1600 x 1200 square pixels (each VGA pixel 5 wide and 6 tall,
// 4:3 as a monitor shows mode 13h) for sharing, in the look on the window: browsers and most
// viewers ignore the aspect tag and would show the first one squashed. Both are written, or
// neither.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "pc/pc_layout.h"
#include "programs/look/look.h"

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

// Writes one whole file or nothing of it; false with a one-line reason.
using FileWriter = std::function<bool(const std::filesystem::path&, std::string*)>;

// Both files or neither: the second's failure takes the first away again.
bool write_both(const std::filesystem::path& first, const std::filesystem::path& second,
                const FileWriter& write_first, const FileWriter& write_second, std::string* error);

// Writes the screen bytes in the DAC's colours into `folder`: screenshot_name() and its square
// copy in `look` (sharp: an indexed PNG, every pixel 5 x 6; crt: true colour), with "-2", "-3",
// ... after the name's frame number where either file exists already. Returns the files
// written, or false with a one-line reason and neither file. `write_copy_hook`, for tests, runs
// before the copy is written and fails it by returning false.
bool write_screenshot(const std::filesystem::path& folder, const std::tm& when, uint64_t frame,
                      const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                      look::Look look, ScreenshotFiles* written, std::string* error,
                      const FileWriter& write_copy_hook = nullptr);

}  // namespace window
