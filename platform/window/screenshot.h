// F12's screenshot: the picture on display as an indexed PNG with the VGA's 5:6 pixel aspect, the
// same form as the recorder's frame dumps, named by the date and the retrace it shows.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include "frame/pc_layout.h"

namespace window {

// "velmarin-YYYYMMDD-HHMMSS-frame-NNNNNN.png" for the local time `when` and retrace `frame`.
std::string screenshot_name(const std::tm& when, uint64_t frame);

// Writes the screen bytes in the DAC's colours into `folder` under screenshot_name(), with "-2",
// "-3", ... before ".png" when that file exists already. Returns the file written, or false with a
// one-line reason.
bool write_screenshot(const std::filesystem::path& folder, const std::tm& when, uint64_t frame,
                      const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                      std::filesystem::path* written, std::string* error);

}  // namespace window
