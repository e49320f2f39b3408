// The television's pictures frame their subjects whole: nothing of the set (the antenna's rods
// above all) runs into the picture's top edge, and the earth's horizon arcs across its window
// below the lines of text. The built picture files are read as
// the demo loads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/palettes.h"
#include "content/pictures.h"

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

// The earth is seen from orbit: its horizon an arc across the lower part of the window, below the
// twelve lines of greetings, so that only black space and lone stars stand where the lines are.
// The arc stands highest inside the window and falls towards both sides, as a world's limb does,
// and its rim of air runs unbroken along it.
TEST(TelevisionPictureFraming, TheEarthsHorizonArcsBelowTheLines) {
  constexpr uint8_t earth = first_channel_picture + 2;  // velmarin.006
  constexpr uint8_t space = 0;
  constexpr int lines_bottom = 85;  // the twelfth line's last row, in the window
  const Picture picture = load_picture(earth);
  ASSERT_EQ(picture.pixels.size(), picture_bytes(earth));

  const auto lone = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if ((dx != 0 || dy != 0) && nx >= 0 && ny >= 0 && nx < picture.width && ny < picture.rows &&
            picture.at(nx, ny) != space) {
          return false;
        }
      }
    }
    return true;
  };
  for (int y = 0; y <= lines_bottom; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      ASSERT_TRUE(picture.at(x, y) == space || lone(x, y))
          << where(x, y, picture.at(x, y)) << ": more than a star among the lines";
    }
  }
  // The horizon in each column: the first row of the air's rim, a blue-green clearly apart from
  // the grey of the moon and the stars, which stand over the world in the same rows.
  const auto air = [&](int x, int y) {
    const Colour& c = television_palette.colours[picture.at(x, y)];
    return c.green >= c.red + 8 && c.blue >= c.red + 8;
  };
  std::vector<int> horizon(static_cast<size_t>(picture.width), picture.rows);
  for (int x = 0; x < picture.width; ++x) {
    for (int y = lines_bottom + 1; y < picture.rows; ++y) {
      if (air(x, y)) {
        horizon[static_cast<size_t>(x)] = y;
        break;
      }
    }
  }
  const auto highest = std::min_element(horizon.begin(), horizon.end());
  const int peak = static_cast<int>(highest - horizon.begin());
  EXPECT_GT(peak, picture.width / 4) << "the arc's highest point, column " << peak;
  EXPECT_LT(peak, picture.width * 3 / 4) << "the arc's highest point, column " << peak;
  EXPECT_LT(*highest, picture.rows - 10) << "the world shows less than ten rows";
  EXPECT_GE(horizon.front() - *highest, 4) << "the arc does not fall towards the left";
  EXPECT_GE(horizon.back() - *highest, 4) << "the arc does not fall towards the right";
  // Where the arc is in the window, each column's rim lies within two rows of its neighbour's.
  for (int x = 1; x < picture.width; ++x) {
    const int here = horizon[static_cast<size_t>(x)], left = horizon[static_cast<size_t>(x) - 1];
    if (here < picture.rows && left < picture.rows) {
      EXPECT_LE(std::abs(here - left), 2) << "the rim breaks at column " << x;
    }
  }
}

}  // namespace
