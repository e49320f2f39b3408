// The CRT model's formulas: the light a flat area keeps, the beam's shares adding to one, the
// spot blooming with brightness, and the page's shader carrying the same figures.
#include "programs/look/crt_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "programs/look/crt_figures.h"

namespace look {
namespace {

TEST(CrtModel, DriveAndLightAreInversesOverTheWholeRange) {
  for (int level = 0; level <= 63; ++level) {
    double drive = level / 63.0;
    EXPECT_NEAR(light_drive(gun_light(drive)), drive, 1e-12) << level;
  }
  EXPECT_NEAR(gun_light(0.5), std::pow(0.5, 2.45), 1e-12);
  EXPECT_EQ(gun_light(-1), 0);
  EXPECT_EQ(light_drive(2), 1);
}

TEST(CrtModel, ErrorFunctionIsCloseToTheLibrarys) {
  for (double x = -4; x <= 4; x += 0.03125)
    EXPECT_NEAR(error_function(x), std::erf(x), 1.3e-4) << x;
}

TEST(CrtModel, SpreadSharesAddToOneAndKeepAPixelsCentreWhole) {
  for (double u = 1; u < 5; u += 0.01) {
    double sum = 0;
    for (int index = -1; index < 8; ++index)
      sum += spread_share(u, index);
    EXPECT_NEAR(sum, 1, 1e-12) << u;
  }
  EXPECT_EQ(spread_share(3.5, 3), 1);  // a lone pixel's middle is not dimmed
  EXPECT_EQ(spread_share(3.5, 2), 0);
  EXPECT_NEAR(spread_share(3.0, 3), 0.5, 1e-12);  // at the edge, half of each
  EXPECT_GT(spread_share(3.1, 2), 0);             // and no step: the neighbour fades out
}

TEST(CrtModel, BrightLinesBloomWiderThanDarkOnes) {
  EXPECT_DOUBLE_EQ(spot_sigma(0), spot_sigma_dark);
  EXPECT_DOUBLE_EQ(spot_sigma(1), spot_sigma_bright);
  EXPECT_LT(spot_sigma(0.2), spot_sigma(0.8));
  // Midway between two lines, against its own middle, a bright spot reaches further than a dark
  // one.
  auto gap = [](double light) {
    double sigma = spot_sigma(light);
    return line_share(0.9, 1.1, 0.5, sigma) / line_share(0.4, 0.6, 0.5, sigma);
  };
  EXPECT_LT(gap(0.05), 0.3);
  EXPECT_GT(gap(1), 0.55);
}

// Over a whole line pitch, however it is cut into output rows, the lines give exactly the light
// of a flat area: the profile moves light into the lines, it does not make or lose any.
TEST(CrtModel, LineSharesOverAWholePitchAddToOne) {
  for (double sigma : {spot_sigma_dark, spot_sigma_bright}) {
    for (double start : {3.0, 7.37, 10.5}) {
      for (int rows : {1, 2, 5, 11}) {
        double sum = 0;
        for (int r = 0; r < rows; ++r) {
          double top = start + static_cast<double>(r) / rows;
          double bottom = start + static_cast<double>(r + 1) / rows;
          for (int line = 0; line < 20; ++line)
            sum += line_share(top, bottom, line + 0.5, sigma) * (bottom - top);
        }
        EXPECT_NEAR(sum, 1, 5e-4) << start << " " << rows << " " << sigma;
      }
    }
  }
}

TEST(CrtModel, TheMaskKeepsAFlatAreasLevelOrStaysOff) {
  for (int channel = 0; channel < 3; ++channel) {
    double sum = 0;
    for (int x = 0; x < mask_pitch; ++x)
      sum += mask_gain(x, channel, 9);
    EXPECT_NEAR(sum / mask_pitch, 1, 1e-12) << channel;
    EXPECT_EQ(mask_gain(channel, channel, 9), mask_lit);
    EXPECT_EQ(mask_gain(channel, channel, 2.5), 1);
  }
}

// The page draws the look with its own shader; its figures must be these.
TEST(CrtModel, ThePagesShaderHasTheSameFigures) {
  std::ifstream file(VELMARIN_SOURCE_DIR "/programs/web/page_crt.js");
  ASSERT_TRUE(file) << "programs/web/page_crt.js";
  std::stringstream text;
  text << file.rdbuf();
  std::string script = text.str();
  struct Figure {
    const char* name;
    double value;
  };
  const Figure figures[] = {
      {"gun_gamma", gun_gamma},
      {"lines_per_row", lines_per_row},
      {"spot_sigma_dark", spot_sigma_dark},
      {"spot_sigma_bright", spot_sigma_bright},
      {"spread_half_width", spread_half_width},
      {"mask_pitch", mask_pitch},
      {"mask_lit", mask_lit},
      {"mask_dim", mask_dim},
      {"mask_min_scale", mask_min_scale},
      {"glow_share", glow_share},
      {"glow_sigma", glow_sigma},
  };
  for (const Figure& figure : figures) {
    std::smatch match;
    std::regex pattern(std::string("\\b") + figure.name + ":\\s*([0-9.]+)");
    ASSERT_TRUE(std::regex_search(script, match, pattern)) << figure.name;
    EXPECT_DOUBLE_EQ(std::stod(match[1]), figure.value) << figure.name;
  }
  // The glow's reach and the pixels' aspect, which the script keeps as constants of its own.
  const Figure constants[] = {{"glowRadius", glow_radius}, {"pixelAspect", pixel_aspect}};
  for (const Figure& constant : constants) {
    std::smatch match;
    std::regex pattern(std::string("const ") + constant.name + " = ([0-9.]+);");
    ASSERT_TRUE(std::regex_search(script, match, pattern)) << constant.name;
    EXPECT_DOUBLE_EQ(std::stod(match[1]), constant.value) << constant.name;
  }
}

}  // namespace
}  // namespace look
