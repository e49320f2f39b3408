// The opening's pictures as the build ships them. The wave slides every row of the logo sideways
// on its own, so the logo must say everything in its rows: a dither pattern across a row turns
// into hatching and streaks once the rows move apart, and a lone pixel (a speck of colour, a
// one-pixel hole) flickers as the row under it moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "content/palettes.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_light.h"

namespace {

constexpr int logo_width = 62, logo_rows = 55;

int lit_columns(const std::string& logo, int y) {
  int lit = 0;
  for (int x = 0; x < logo_width; ++x) {
    lit += logo[y * logo_width + x] != 0;
  }
  return lit;
}

// The first row of the logo left all black: the horizon under the sun.
int horizon_of(const std::string& logo) {
  int horizon = 0;
  while (horizon < logo_rows && lit_columns(logo, horizon) > 0) {
    ++horizon;
  }
  return horizon;
}

// A pixel whose left and right neighbours share one colour that is not its own breaks a run:
// the mark of a dither or a speck. Colour changes inside a row come only as runs.
TEST(OpeningArt, NoRowOfTheLogoHasALonePixel) {
  const std::string logo = program_run::read_file(VELMARIN_RUNTIME_DIR "/velmarin.001");
  ASSERT_EQ(logo.size(), static_cast<size_t>(logo_width * logo_rows));
  auto at = [&](int x, int y) { return static_cast<uint8_t>(logo[y * logo_width + x]); };
  for (int y = 0; y < logo_rows; ++y) {
    for (int x = 1; x + 1 < logo_width; ++x) {
      EXPECT_FALSE(at(x - 1, y) == at(x + 1, y) && at(x, y) != at(x - 1, y))
          << "row " << y << ", column " << x << ": colour " << int{at(x, y)} << " alone among "
          << int{at(x - 1, y)};
    }
  }
}

// The sun stands on a horizon, a black row across the logo, and a black stroke across the disc
// above it (the ship) is three columns or more: the wave moves neighbouring rows a pixel or two
// apart, which breaks a thinner stroke, or a one-pixel neck, into loose black flecks. Below the
// horizon the sea's stripes may be broken by narrower gaps, which the wave only slides along.
TEST(OpeningArt, TheSunStandsOnAHorizonBehindBoldStrokes) {
  const std::string logo = program_run::read_file(VELMARIN_RUNTIME_DIR "/velmarin.001");
  ASSERT_EQ(logo.size(), static_cast<size_t>(logo_width * logo_rows));
  auto at = [&](int x, int y) { return static_cast<uint8_t>(logo[y * logo_width + x]); };
  auto lit_columns = [&](int y) { return ::lit_columns(logo, y); };
  const int horizon = horizon_of(logo);
  ASSERT_GT(horizon, logo_rows / 3) << "the sun takes the upper part of the logo";
  ASSERT_LT(horizon, logo_rows * 2 / 3) << "the sea takes the lower part";
  // Cut flat: the disc is at its widest, or nearly, on the row above the horizon.
  int widest = 0;
  for (int y = 0; y < horizon; ++y) {
    widest = std::max(widest, lit_columns(y));
  }
  EXPECT_GE(lit_columns(horizon - 1) + 16, widest) << "the disc must be cut by the horizon";
  for (int y = 0; y < horizon; ++y) {
    int last_lit = -1;
    for (int x = 0; x < logo_width; ++x) {
      if (at(x, y) == 0) {
        continue;
      }
      const int gap = x - last_lit - 1;
      EXPECT_FALSE(last_lit >= 0 && gap > 0 && gap < 3)
          << "row " << y << ": a black stroke " << gap << " wide before column " << x;
      last_lit = x;
    }
  }
}

// The sun's path on the sea is lit from its middle: along every row under the horizon the light
// only falls, never rises, from the logo's middle out to either end, so no stripe has a dark
// middle between bright ends (the stripes would read as slats, not as a glint on water).
TEST(OpeningArt, TheSunsPathIsBrightestInItsMiddle) {
  const std::string logo = program_run::read_file(VELMARIN_RUNTIME_DIR "/velmarin.001");
  ASSERT_EQ(logo.size(), static_cast<size_t>(logo_width * logo_rows));
  auto light = [&](int x, int y) {
    const auto colour = static_cast<uint8_t>(logo[y * logo_width + x]);
    return screen_light::luminance(opening_palette.colours[colour]);
  };
  const int horizon = horizon_of(logo);
  ASSERT_LT(horizon, logo_rows);
  struct Side {
    const char* name;
    int from, step;
  };
  const Side sides[] = {{"left", logo_width / 2 - 1, -1}, {"right", logo_width / 2, 1}};
  for (int y = horizon + 1; y < logo_rows; ++y) {
    for (const Side& side : sides) {
      double last = 1e9;
      for (int x = side.from; x >= 0 && x < logo_width; x += side.step) {
        if (light(x, y) == 0) {
          continue;  // a gap between dashes
        }
        EXPECT_LE(light(x, y), last + 1e-9)
            << "row " << y << ", column " << x
            << ": brighter than the stripe nearer the middle, on the " << side.name;
        last = light(x, y);
      }
    }
  }
}

// The curtain strip has no hard edge at either end: its first shown rows rise out of the black
// above it, and its last rows, the ones the erase takes away last, darken toward the bottom of
// the screen, so the erase ends in the dark rather than on a bright strip of floor.
TEST(OpeningArt, TheCurtainFadesIntoBlackAtTopAndBottom) {
  constexpr int curtain_width = 320, curtain_rows = 85;
  const std::string curtain = program_run::read_file(VELMARIN_RUNTIME_DIR "/velmarin.002");
  ASSERT_EQ(curtain.size(), static_cast<size_t>(curtain_width * curtain_rows));
  auto row_light = [&](int y) {
    double sum = 0;
    for (int x = 0; x < curtain_width; ++x) {
      const auto colour = static_cast<uint8_t>(curtain[y * curtain_width + x]);
      sum += screen_light::luminance(opening_palette.colours[colour]);
    }
    return sum / curtain_width;
  };
  double brightest = 0;
  for (int y = 1; y < curtain_rows; ++y) {
    brightest = std::max(brightest, row_light(y));
  }
  struct Edge {
    const char* name;
    int row;
    double most;  // of the brightest row's light
  };
  const Edge edges[] = {
      {"first shown row", 1, 0.05},
      {"last row", curtain_rows - 1, 0.05},
      {"the row three above the last", curtain_rows - 4, 0.1},
  };
  for (const Edge& edge : edges) {
    EXPECT_LE(row_light(edge.row), edge.most * brightest)
        << edge.name << " (row " << edge.row << "): " << row_light(edge.row) << " against "
        << brightest;
  }
}

}  // namespace
