// Screenshot naming and writing through the shared indexed PNG writer.
#include "platform/window/screenshot.h"

#include <cstdio>
#include <system_error>

#include "tools/png/indexed_png.h"

namespace window {

// Names a screenshot by its time and retrace, moves on to a numbered name while that file exists,
// then widens the DAC palette to 8 bits and hands the picture to the PNG writer.
std::string screenshot_name(const std::tm& when, uint64_t frame) {
  char name[64];
  std::snprintf(name, sizeof name, "velmarin-%04d%02d%02d-%02d%02d%02d-frame-%06llu.png",
                when.tm_year + 1900, when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min,
                when.tm_sec, static_cast<unsigned long long>(frame));
  return name;
}

bool write_screenshot(const std::filesystem::path& folder, const std::tm& when, uint64_t frame,
                      const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                      std::filesystem::path* written, std::string* error) {
  std::string name = screenshot_name(when, frame);
  std::filesystem::path file = folder / name;
  std::error_code failure;
  // With an error code, exists() answers false when the check itself fails, so the loop ends
  // instead of throwing.
  for (int copy = 2; std::filesystem::exists(file, failure); ++copy) {
    // Cut from the first name each time, less its four characters ".png", so the third file ends
    // in "-3" and not "-2-3".
    std::string stem = name.substr(0, name.size() - 4);
    file = folder / (stem + "-" + std::to_string(copy) + ".png");
  }
  png_io::IndexedImage image;
  image.width = screen_width;
  image.height = screen_height;
  image.pixels.assign(screen, screen + screen_bytes);
  for (size_t i = 0; i < dac.size(); ++i)
    image.palette[i] = png_io::dac_to_8bit(dac[i]);
  if (!png_io::write_indexed_png(file, image, /*vga_aspect=*/true, error))
    return false;
  *written = file;
  return true;
}

}  // namespace window
