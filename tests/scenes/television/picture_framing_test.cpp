// The television's pictures frame their subjects whole: nothing of the set (the antenna's rods
// above all) runs into the picture's top edge, and the earth stands inside its channel's window
// with a frame of space round it, never cut off at a side. The built picture files are read as
// the demo loads them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/pc_layout.h"

namespace {

struct Picture {
  int width = 0, rows = 0;
  std::vector<uint8_t> pixels;

  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture load_picture(uint8_t position) {
  const PictureFileLayout& layout = picture_files[position];
  std::ifstream file(std::filesystem::path(VELMARIN_RUNTIME_DIR) / layout.name, std::ios::binary);
  return {layout.width, layout.rows, {std::istreambuf_iterator<char>(file), {}}};
}

std::string where(int x, int y, uint8_t colour) {
  return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is colour " +
         std::to_string(colour);
}

TEST(TelevisionPictureFraming, TheSetClearsThePicturesTopEdge) {
  const Picture set = load_picture(television_picture);
  ASSERT_EQ(set.pixels.size(), picture_bytes(television_picture));

  // The room: the colours of the picture's left tenth over its upper half, where the set never
  // reaches.
  std::array<bool, 256> room{};
  for (int y = 0; y < set.rows / 2; ++y) {
    for (int x = 0; x < set.width / 10; ++x) {
      room[set.at(x, y)] = true;
    }
  }
  constexpr int clear_rows = 2;
  for (int y = 0; y < clear_rows; ++y) {
    for (int x = 0; x < set.width; ++x) {
      ASSERT_TRUE(room[set.at(x, y)])
          << where(x, y, set.at(x, y)) << ", of the set rather than the room behind it";
    }
  }
}

TEST(TelevisionPictureFraming, TheEarthStandsWholeInItsWindow) {
  constexpr uint8_t earth = first_channel_picture + 2;  // velmarin.006
  constexpr uint8_t space = 0;
  constexpr int margin = 3;
  const Picture picture = load_picture(earth);
  ASSERT_EQ(picture.pixels.size(), picture_bytes(earth));
  for (int y = 0; y < picture.rows; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool edge =
          x < margin || x >= picture.width - margin || y < margin || y >= picture.rows - margin;
      if (edge) {
        ASSERT_EQ(picture.at(x, y), space)
            << where(x, y, picture.at(x, y)) << ": the world or its stars reach the window's edge";
      }
    }
  }
}

}  // namespace
