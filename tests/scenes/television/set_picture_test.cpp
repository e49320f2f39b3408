// The television set stands whole in its picture: nothing of it (the antenna's rods above all)
// runs into the picture's top edge, where the screen would cut it off. The built picture file is
// read as the demo loads it.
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

TEST(TelevisionSetPicture, TheSetClearsThePicturesTopEdge) {
  const PictureFileLayout& layout = picture_files[television_picture];
  std::ifstream file(std::filesystem::path(VELMARIN_RUNTIME_DIR) / layout.name, std::ios::binary);
  const std::vector<uint8_t> pixels{std::istreambuf_iterator<char>(file), {}};
  ASSERT_EQ(pixels.size(), picture_bytes(television_picture)) << layout.name;
  const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * layout.width + x]; };

  // The room: the colours of the picture's left tenth over its upper half, where the set never
  // reaches.
  std::array<bool, 256> room{};
  for (int y = 0; y < layout.rows / 2; ++y) {
    for (int x = 0; x < layout.width / 10; ++x) {
      room[at(x, y)] = true;
    }
  }
  constexpr int clear_rows = 2;
  for (int y = 0; y < clear_rows; ++y) {
    for (int x = 0; x < layout.width; ++x) {
      EXPECT_TRUE(room[at(x, y)]) << "pixel (" << x << ", " << y << ") is colour "
                                  << static_cast<int>(at(x, y))
                                  << ", of the set rather than the room behind it";
      if (!room[at(x, y)]) {
        return;  // one pixel names the fault
      }
    }
  }
}

}  // namespace
