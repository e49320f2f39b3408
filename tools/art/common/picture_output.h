// Writing a finished picture: its indices and the palette it is shown with, as the indexed PNG
// that content/pictures keeps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/common/art_palette.h"

namespace art {

struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width * height indices, row after row

  IndexedPicture() = default;
  IndexedPicture(int w, int h, uint8_t fill = 0)
      : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Refuses a picture that uses a colour its palette leaves undefined; otherwise writes the PNG with
// the palette in its PLTE and the VGA pixel aspect, so that viewers show it as the screen will.
bool write_picture(const std::filesystem::path& file, const IndexedPicture& picture,
                   const ArtPalette& palette, std::string* error);

}  // namespace art
