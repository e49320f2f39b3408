// The opening's pictures as the build ships them. The wave slides every row of the logo sideways
// on its own, so the logo must say everything in its rows: a dither pattern or a shading that
// runs across a row turns into hatching and streaks once the rows move apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/program_run.h"

namespace {

constexpr int logo_width = 62, logo_rows = 55;

// Inside every run of lit pixels in a row the colour is one; only a run's end pixels may differ
// (the rim that rounds an edge).
TEST(OpeningArt, EveryRowOfTheLogoIsSolidRunsOfOneColour) {
  const std::string logo = program_run::read_file(VELMARIN_RUNTIME_DIR "/velmarin.001");
  ASSERT_EQ(logo.size(), static_cast<size_t>(logo_width * logo_rows));
  auto at = [&](int x, int y) { return static_cast<uint8_t>(logo[y * logo_width + x]); };
  for (int y = 0; y < logo_rows; ++y) {
    for (int x = 0; x < logo_width; ++x) {
      if (at(x, y) == 0 || (x > 0 && at(x - 1, y) != 0)) {
        continue;
      }
      int end = x;
      while (end + 1 < logo_width && at(end + 1, y) != 0) {
        ++end;
      }
      for (int inner = x + 2; inner <= end - 1; ++inner) {
        EXPECT_EQ(at(inner, y), at(x + 1, y))
            << "row " << y << ": the run over columns " << x << "-" << end
            << " changes colour at column " << inner;
      }
      x = end;
    }
  }
}

}  // namespace
