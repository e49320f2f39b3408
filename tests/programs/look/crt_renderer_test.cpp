// The CRT look as drawn: a flat area keeps its colour, a lone pixel stays visible, light stays on
// its own rows and near what is bright, the lines show and bloom.
#include "programs/look/crt_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "programs/look/crt_figures.h"
#include "programs/look/crt_model.h"

namespace look {
namespace {

struct Output {
  int width, height;
  std::vector<uint32_t> pixels;
  int channel(int x, int y, int c) const {
    return (pixels[static_cast<size_t>(y) * width + x] >> (16 - 8 * c)) & 0xFF;
  }
  // The mean light of channel c over a block of output pixels.
  double mean_light(int x0, int y0, int x1, int y1, int c) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        sum += gun_light(channel(x, y, c) / 255.0);
    return sum / ((x1 - x0) * (y1 - y0));
  }
};

Output draw(const std::vector<uint8_t>& screen, const std::array<uint8_t, dac_values>& dac,
            int width, int height, bool grille = true) {
  CrtRenderer renderer;
  renderer.set_grille(grille);
  renderer.set_size(width, height);
  Output out{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  renderer.render(screen.data(), dac, out.pixels.data(), static_cast<size_t>(width) * 4);
  return out;
}

std::array<uint8_t, dac_values> palette_of(std::initializer_list<std::array<uint8_t, 3>> colours) {
  std::array<uint8_t, dac_values> dac{};
  size_t i = 0;
  for (const auto& colour : colours) {
    for (int c = 0; c < 3; ++c)
      dac[i * 3 + c] = colour[c];
    ++i;
  }
  return dac;
}

// Away from the edges, the light of a flat area of one colour is the light the palette gave it,
// channel by channel: the lines, the mask and the glow move light about, they do not add or take
// it. Only where the lit stripe of a bright colour is pushed past full does some light go.
TEST(CrtRenderer, AFlatAreaKeepsThePalettesColour) {
  const std::array<uint8_t, 3> colours[] = {
      {8, 8, 8}, {20, 20, 20}, {32, 32, 32}, {45, 45, 45}, {50, 30, 0}, {10, 40, 20}, {0, 0, 50},
  };
  struct Size {
    int width, height;
  };
  for (Size size : {Size{2880, 2160}, Size{960, 720}, Size{640, 480}}) {
    for (const auto& colour : colours) {
      Output out = draw(std::vector<uint8_t>(screen_bytes, 0), palette_of({colour}), size.width,
                        size.height);
      // A block of whole triads and whole screen rows, in the middle.
      int x0 = size.width / 3 / 3 * 3, x1 = x0 + size.width / 3 / 3 * 3;
      int y0 = size.height / 4, y1 = size.height * 3 / 4;
      for (int c = 0; c < 3; ++c) {
        double want = gun_light(colour[c] / 63.0);
        EXPECT_NEAR(out.mean_light(x0, y0, x1, y1, c), want, 0.03 * want + 0.002)
            << size.width << "x" << size.height << " level " << int{colour[c]} << " channel " << c;
      }
    }
  }
}

TEST(CrtRenderer, WhiteLosesOnlyWhatTheLitStripesCannotShow) {
  Output out = draw(std::vector<uint8_t>(screen_bytes, 0), palette_of({{63, 63, 63}}), 2880, 2160);
  for (int c = 0; c < 3; ++c) {
    double light = out.mean_light(900, 540, 1800, 1620, c);
    EXPECT_GT(light, 0.85) << c;
    EXPECT_LE(light, 1.0) << c;
  }
}

// A star of one pixel: bright at its place, gone two pixels away but for a faint glow.
TEST(CrtRenderer, ALonePixelStaysVisibleAndItsLightStaysNearIt) {
  std::vector<uint8_t> screen(screen_bytes, 0);
  screen[screen_offset(160, 100)] = 1;
  auto dac = palette_of({{0, 0, 0}, {63, 63, 63}});
  for (int width : {2880, 1440, 960}) {
    int height = width * 3 / 4;
    Output out = draw(screen, dac, width, height);
    double px = width / 320.0, py = height / 200.0;
    int brightest = 0;
    for (int y = static_cast<int>(100 * py); y < static_cast<int>(101 * py); ++y)
      for (int x = static_cast<int>(160 * px); x < static_cast<int>(161 * px); ++x)
        for (int c = 0; c < 3; ++c)
          brightest = std::max(brightest, out.channel(x, y, c));
    EXPECT_GE(brightest, 230) << width;
    // Two pixels to the side and two rows down only the glow's faint light is left.
    int x = static_cast<int>(162.5 * px), y = static_cast<int>(102.5 * py);
    for (int c = 0; c < 3; ++c) {
      EXPECT_LT(out.channel(x, static_cast<int>(100.5 * py), c), 90) << width;
      EXPECT_LT(out.channel(static_cast<int>(160.5 * px), y, c), 90) << width;
    }
    // Far away the screen is black, as the DAC gave it.
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(out.channel(width / 10, height / 10, c), 0) << width;
  }
}

// A white row between black ones: its light reaches into its neighbours' nearer line at most.
TEST(CrtRenderer, ARowsLightDoesNotReachPastItsNeighbours) {
  std::vector<uint8_t> screen(screen_bytes, 0);
  for (int x = 0; x < screen_width; ++x)
    screen[screen_offset(x, 100)] = 1;
  Output out = draw(screen, palette_of({{0, 0, 0}, {63, 63, 63}}), 2880, 2160);
  double py = 2160 / 200.0;
  double own = out.mean_light(300, static_cast<int>(100 * py), 2400, static_cast<int>(101 * py), 1);
  double next =
      out.mean_light(300, static_cast<int>(101 * py), 2400, static_cast<int>(102 * py), 1);
  double beyond =
      out.mean_light(300, static_cast<int>(102 * py), 2400, static_cast<int>(103 * py), 1);
  EXPECT_GT(own, 0.75);
  EXPECT_LT(next, 0.15);
  EXPECT_LT(beyond, 0.02);
}

// The 400 lines show: a dark flat area has dark gaps between its lines, a bright one blooms to
// fill them.
TEST(CrtRenderer, DarkLinesShowGapsAndBrightLinesFillThem) {
  auto contrast = [](uint8_t level) {
    Output out = draw(std::vector<uint8_t>(screen_bytes, 0), palette_of({{level, level, level}}),
                      2880, 2160);
    // Green through its lit stripe, down one column over the middle screen rows.
    double lowest = 1, highest = 0;
    for (int y = 1080; y < 1080 + 22; ++y) {
      double light = gun_light(out.channel(1441, y, 1) / 255.0);
      lowest = std::min(lowest, light);
      highest = std::max(highest, light);
    }
    return lowest / highest;
  };
  double dark = contrast(16), bright = contrast(63);
  // At 5.4 output rows a line the dark colour's gaps fall to little more than half its lines'
  // light; the bright colour's spots meet.
  EXPECT_LT(dark, 0.65) << dark;
  EXPECT_GT(bright, 0.9) << bright;
}

// The grille's stripes are one output pixel each; without it (the video's look) a grey stays grey
// in every column, and the same light on average as with it.
TEST(CrtRenderer, WithoutTheGrilleAGreyHasNoStripes) {
  const std::vector<uint8_t> grey(screen_bytes, 0);
  const auto dac = palette_of({{40, 40, 40}});
  Output striped = draw(grey, dac, 2880, 2160), plain = draw(grey, dac, 2880, 2160, false);
  int y = 1080;
  bool stripes = false;
  for (int x = 1440; x < 1446; ++x) {
    EXPECT_EQ(plain.channel(x, y, 0), plain.channel(x, y, 1)) << x;
    EXPECT_EQ(plain.channel(x, y, 1), plain.channel(x, y, 2)) << x;
    stripes |= striped.channel(x, y, 0) != striped.channel(x, y, 1);
  }
  EXPECT_TRUE(stripes);
  EXPECT_NEAR(plain.mean_light(300, 1000, 2400, 1100, 1),
              striped.mean_light(300, 1000, 2400, 1100, 1), 0.01);
}

TEST(CrtRenderer, AnotherSizeIsDrawnFromItsOwnTables) {
  std::vector<uint8_t> screen(screen_bytes);
  for (size_t i = 0; i < screen.size(); ++i)
    screen[i] = static_cast<uint8_t>(i * 37 % 5);
  auto dac = palette_of({{0, 0, 0}, {63, 0, 0}, {0, 63, 63}, {40, 40, 40}, {10, 20, 63}});
  CrtRenderer renderer;
  renderer.set_size(1440, 1080);
  renderer.set_size(700, 500);
  std::vector<uint32_t> reused(700 * 500);
  renderer.render(screen.data(), dac, reused.data(), 700 * 4);
  EXPECT_EQ(reused, draw(screen, dac, 700, 500).pixels);
}

// Drawn again into the same pixels, only what a change reaches is drawn, and the picture is the
// one a fresh renderer draws.
TEST(CrtRenderer, APartialRedrawIsThePictureDrawnWhole) {
  std::vector<uint8_t> screen(screen_bytes);
  for (size_t i = 0; i < screen.size(); ++i)
    screen[i] = static_cast<uint8_t>(i * 37 % 5);
  auto dac = palette_of({{0, 0, 0}, {63, 0, 0}, {0, 63, 63}, {40, 40, 40}, {10, 20, 63}});
  constexpr int width = 960, height = 720;
  CrtRenderer renderer;
  renderer.set_size(width, height);
  std::vector<uint32_t> pixels(width * height);
  CrtRenderer::Rows all = renderer.render(screen.data(), dac, pixels.data(), width * 4);
  EXPECT_EQ(all.first, 0);
  EXPECT_EQ(all.end, height);
  struct Change {
    const char* what;
    int row;  // the screen row changed, -1 for the palette
    bool whole;
  };
  const Change changes[] = {
      {"nothing", -2, false},      {"a pixel of row 50", 50, false}, {"the last row", 199, false},
      {"the first row", 0, false}, {"a colour", -1, true},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    if (change.row >= 0)
      screen[screen_offset(77, change.row)] ^= 3;
    if (change.row == -1)
      dac[3 * 3] = 20;
    CrtRenderer::Rows drawn = renderer.render(screen.data(), dac, pixels.data(), width * 4);
    EXPECT_EQ(pixels, draw(screen, dac, width, height).pixels);
    if (change.whole) {
      EXPECT_EQ(drawn.end - drawn.first, height);
    } else if (change.row < 0) {
      EXPECT_EQ(drawn.end, drawn.first);
    } else {
      // The glow's reach, five rows, and the next row's lines on each side.
      EXPECT_LE(drawn.first, change.row * height / 200);
      EXPECT_GE(drawn.end, (change.row + 1) * height / 200);
      EXPECT_GE(drawn.first, std::max(0, change.row - 7) * height / 200);
      EXPECT_LE(drawn.end, std::min(200, change.row + 8) * height / 200);
    }
  }
}

}  // namespace
}  // namespace look
