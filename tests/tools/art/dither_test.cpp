/*
 * Checks the way from a wanted colour to a palette index: the Bayer thresholds, the nearest colour
 * in a set, the choice of a ramp step, and whole images mapped with each kind of dither. The
 * images are mapped into the small test palette, whose evenly spaced greys let the expected
 * indices be worked out by hand. The image tests look at which indices come out and at their
 * average, not at the exact pattern.
 */
#include "tools/art/common/dither.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tests/tools/art/test_palette.h"

namespace art {
namespace {

TEST(Dither, BayerIsAPermutationOfSixtyFourLevels) {
  std::array<bool, 64> seen{};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The cast drops any fraction, leaving which sixty-fourth of the range the value falls in.
      // With 64 cells, 64 levels and no repeat, each level is taken once.
      const int level = static_cast<int>(bayer8(x, y) * 64);
      ASSERT_GE(level, 0);
      ASSERT_LT(level, 64);
      EXPECT_FALSE(seen[level]) << "level " << level << " twice";
      seen[level] = true;
      EXPECT_EQ(bayer8(x, y), bayer8(x + 8, y + 16));  // tiles the plane
    }
  }
  // Neighbours differ strongly: the pattern spreads levels rather than clustering them.
  EXPECT_GT(std::abs(bayer8(0, 0) - bayer8(1, 0)), 0.4f);
  EXPECT_GT(std::abs(bayer8(0, 0) - bayer8(0, 1)), 0.2f);
}

TEST(Dither, NearestIndexFindsExactAndClosestColours) {
  const ArtPalette p = test_palette();
  const IndexSet all = {1, 2, 3, 4, 5, 6, 7, 8, 20, 21, 22};
  struct Case {
    Rgb colour;
    uint8_t expected;
  };
  // Index 4 is grey 31 and index 3 grey 23, so grey 30 goes to 4. {40, 40, 41} lies closest to
  // index 5, which is grey 39.
  const Case cases[] = {
      {{7, 7, 7}, 1},   {{63, 63, 63}, 8}, {{30, 30, 30}, 4}, {{63, 0, 0}, 20},
      {{60, 4, 2}, 20}, {{0, 50, 0}, 21},  {{2, 2, 60}, 22},  {{40, 40, 41}, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nearest_index(p, all, c.colour), c.expected)
        << c.colour.r << "," << c.colour.g << "," << c.colour.b;
  }
  // A colour outside the set is never chosen, however close.
  EXPECT_NE(nearest_index(p, {1, 2, 3, 4, 5, 6, 7, 8}, {63, 0, 0}), 20);
}

TEST(Dither, RampStepCoversTheRampEnds) {
  const IndexSet r = {10, 11, 12, 13, 14};
  struct Case {
    float level, threshold;
    uint8_t expected;
  };
  // The ramp has four steps between its ends, so level 0.6 lies at 2.4: threshold 0.3 is below the
  // remaining 0.4 and lifts it to 13, while 0.45 leaves it at 12. Levels outside 0-1 end at 10 or
  // 14.
  const Case cases[] = {
      {0.0f, 0.5f, 10}, {1.0f, 0.5f, 14}, {1.0f, 0.0f, 14}, {-1.0f, 0.5f, 10}, {2.0f, 0.5f, 14},
      {0.5f, 0.5f, 12}, {0.6f, 0.3f, 13}, {0.6f, 0.5f, 12}, {0.6f, 0.45f, 12}, {0.3f, 0.1f, 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ramp_step(r, c.level, c.threshold), c.expected)
        << "level " << c.level << " threshold " << c.threshold;
  }
}

TEST(Dither, DiffusionAveragesToTheWantedGrey) {
  // A flat grey between two ramp steps must come out as a mix of just those two, in proportion.
  const ArtPalette p = test_palette();
  RgbImage image(32, 32);
  std::fill(image.pixels.begin(), image.pixels.end(), Rgb{27, 27, 27});  // 3/4 from step 3 to 4
  for (Dither dither : {Dither::diffusion, Dither::ordered}) {
    MapOptions options;
    options.dither = dither;
    options.diffusion_strength = 1.0f;
    // As wide as the gap between two neighbouring greys of the test palette, which lie 8 apart.
    options.ordered_spread = 8.0f;
    const auto out = map_image(image, {1, 2, 3, 4, 5, 6, 7, 8}, p, options);
    double sum = 0;
    for (uint8_t i : out) {
      EXPECT_TRUE(i == 3 || i == 4) << "index " << int(i);
      sum += p.dac[i][0];
    }
    // Index 3 is grey 23 and index 4 is grey 31, so an even mix averages 27; either one alone
    // would be 4 away and fail.
    EXPECT_NEAR(sum / out.size(), 27.0, 1.0) << "dither " << static_cast<int>(dither);
  }
}

TEST(Dither, RegionsKeepTheirOwnColours) {
  const ArtPalette p = test_palette();
  RgbImage image(16, 8);
  // One region number for each pixel, row by row as in the image; it picks the entry of `sets`
  // that the pixel may use.
  std::vector<uint8_t> regions(image.pixels.size());
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      image.at(x, y) = {40, 20, 20};
      regions[static_cast<size_t>(y) * 16 + x] = x < 8 ? 0 : 1;
    }
  }
  const std::vector<IndexSet> sets = {{1, 2, 3, 4, 5, 6, 7, 8}, {20, 21, 22}};
  // The colour is the same everywhere, so just the region tells the halves apart. Pixels on both
  // sides of the border at x = 8 must hold to their own set under each dither.
  for (Dither dither : {Dither::none, Dither::ordered, Dither::diffusion}) {
    MapOptions options;
    options.dither = dither;
    const auto out = map_regions(image, regions, sets, p, options);
    for (size_t i = 0; i < out.size(); ++i) {
      const IndexSet& allowed = sets[regions[i]];
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), out[i]), allowed.end())
          << "pixel " << i << " took " << int(out[i]);
    }
  }
}

}  // namespace
}  // namespace art
