// The set and its channels are pixelled as flat shapes and clean ramps: no checkerboard dither
// between two colours and no lone speck of a colour inside an even area, the two marks of a
// converted image that the viewer reads as grain or as dirt on the glass. The built picture files
// are read as the demo loads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/pictures.h"

namespace {

struct Grid {
  int width = 0, rows = 0;
  std::vector<uint8_t> pixels;

  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Marks {
  int checkers = 0;  // 2 x 2 squares of two colours set as a checkerboard
  int specks = 0;    // pixels unlike their four neighbours, which are all one colour
  int squares = 0;   // 2 x 2 squares looked at

  double checker_share() const { return squares == 0 ? 0.0 : double(checkers) / squares; }
  double speck_share() const { return squares == 0 ? 0.0 : double(specks) / squares; }
};

Marks count_marks(const Grid& g) {
  Marks m;
  for (int y = 0; y + 1 < g.rows; ++y) {
    for (int x = 0; x + 1 < g.width; ++x) {
      ++m.squares;
      const uint8_t a = g.at(x, y), b = g.at(x + 1, y), c = g.at(x, y + 1), d = g.at(x + 1, y + 1);
      if (a == d && b == c && a != b) {
        ++m.checkers;
      }
    }
  }
  for (int y = 1; y + 1 < g.rows; ++y) {
    for (int x = 1; x + 1 < g.width; ++x) {
      const uint8_t up = g.at(x, y - 1);
      if (g.at(x, y + 1) == up && g.at(x - 1, y) == up && g.at(x + 1, y) == up &&
          g.at(x, y) != up) {
        ++m.specks;
      }
    }
  }
  return m;
}

Grid grid_of(int width, std::initializer_list<const char*> rows) {
  Grid g;
  g.width = width;
  for (const char* row : rows) {
    for (int x = 0; x < width; ++x) {
      g.pixels.push_back(static_cast<uint8_t>(row[x]));
    }
    ++g.rows;
  }
  return g;
}

TEST(TelevisionPictureCraft, MarksAreCountedWhereAViewerSeesThem) {
  struct Case {
    const char* name;
    Grid grid;
    int checkers, specks;
  };
  const Case cases[] = {
      {"flat", grid_of(4, {"aaaa", "aaaa", "aaaa"}), 0, 0},
      {"bands", grid_of(4, {"aaaa", "bbbb", "cccc", "dddd"}), 0, 0},
      {"stripes", grid_of(4, {"abab", "abab", "abab"}), 0, 0},
      {"a step between two bands", grid_of(4, {"aabb", "abbb", "bbbb"}), 0, 0},
      {"checkerboard dither", grid_of(4, {"abab", "baba", "abab"}), 6, 2},
      {"one speck", grid_of(3, {"aaa", "aba", "aaa"}), 0, 1},
      {"a speck on an edge is a step", grid_of(3, {"aaa", "abc", "aaa"}), 0, 0},
  };
  for (const Case& c : cases) {
    const Marks m = count_marks(c.grid);
    EXPECT_EQ(m.checkers, c.checkers) << c.name;
    EXPECT_EQ(m.specks, c.specks) << c.name;
  }
}

Grid load_picture(uint8_t position) {
  const PictureFileLayout& layout = picture_files[position];
  std::ifstream file(std::filesystem::path(VELMARIN_RUNTIME_DIR) / layout.name, std::ios::binary);
  Grid g;
  g.width = layout.width;
  g.rows = layout.rows;
  g.pixels.assign(std::istreambuf_iterator<char>(file), {});
  return g;
}

TEST(TelevisionPictureCraft, TheSetAndItsChannelsAreNotDithered) {
  struct Case {
    uint8_t position;
    const char* what;
    double most_checkers, most_specks;  // shares of the picture's 2 x 2 squares
  };
  // The fractal's filaments and the stars round the earth are single pixels by nature, within
  // the same bounds.
  const Case cases[] = {
      {television_picture, "the set", 0.012, 0.005},
      {first_channel_picture + 0, "the test card", 0.012, 0.005},
      {first_channel_picture + 1, "the spheres", 0.012, 0.005},
      {first_channel_picture + 2, "the earth", 0.012, 0.005},
      {first_channel_picture + 3, "the plasma", 0.012, 0.005},
      {first_channel_picture + 4, "the fractal", 0.012, 0.005},
      {first_channel_picture + 5, "the sunset", 0.012, 0.005},
  };
  for (const Case& c : cases) {
    const Grid g = load_picture(c.position);
    ASSERT_EQ(g.pixels.size(), picture_bytes(c.position)) << picture_files[c.position].name;
    const Marks m = count_marks(g);
    EXPECT_LE(m.checker_share(), c.most_checkers)
        << c.what << ": " << m.checkers << " checkerboard squares of " << m.squares;
    EXPECT_LE(m.speck_share(), c.most_specks)
        << c.what << ": " << m.specks << " lone specks among " << m.squares << " squares";
  }
}

}  // namespace
