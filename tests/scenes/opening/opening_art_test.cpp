// The opening's pictures as the build ships them. The wave slides every row of the logo sideways
// on its own, so the logo must say everything in its rows: a dither pattern across a row turns
// into hatching and streaks once the rows move apart, and a lone pixel (a speck of colour, a
// one-pixel hole) flickers as the row under it moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/program_run.h"

namespace {

constexpr int logo_width = 62, logo_rows = 55;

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

}  // namespace
