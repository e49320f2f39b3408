// Sharp-bilinear scaling: exact at whole multiples, even pixels between them.
#include "programs/look/sharp_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace look {
namespace {

// These tests scale 320x200 pictures of 32-bit pixels to several output sizes and check the pixels
// that come back. One helper runs a fresh scaler over a picture and another makes a picture whose
// neighbouring pixels differ. Exact sizes are compared pixel for pixel, while uneven ones are
// judged by how much light a single lit line leaves in the output.
std::vector<uint32_t> scaled(const std::vector<uint32_t>& picture, int width, int height) {
  SharpScaler scaler;
  scaler.set_size(width, height);
  std::vector<uint32_t> out(static_cast<size_t>(width) * height);
  // The last argument is the output's row length in bytes, four per pixel; the rows here are
  // packed without padding.
  scaler.scale(picture.data(), out.data(), static_cast<size_t>(width) * 4);
  return out;
}

std::vector<uint32_t> pattern() {
  std::vector<uint32_t> picture(screen_bytes);
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      picture[y * screen_width + x] = 0xFF000000u | ((x * 7 + y * 13) % 256) << 16 | (x % 2) * 255;
  return picture;
}

TEST(SharpScale, AWholeMultipleIsNearestNeighbourExactly) {
  auto picture = pattern();
  struct Size {
    int width, height;
  };
  for (Size size : {Size{320, 200}, Size{1600, 1200}, Size{960, 800}}) {
    auto out = scaled(picture, size.width, size.height);
    // The factors may differ: 1600x1200 gives 5 across and 6 down, 960x800 gives 3 and 4.
    int kx = size.width / 320, ky = size.height / 200;
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x)
        ASSERT_EQ(out[static_cast<size_t>(y) * size.width + x], picture[y / ky * 320 + x / kx])
            << size.width << "x" << size.height << " at " << x << "," << y;
  }
}

// Each screen column's light, summed over an output row, is nearly the same for all of them,
// where nearest-neighbour alone makes some a whole output pixel wider than others.
TEST(SharpScale, EveryColumnAndRowIsAsWideAsTheOthers) {
  struct Size {
    int width, height;
  };
  for (Size size : {Size{1440, 1080}, Size{2880, 2160}, Size{1013, 760}, Size{500, 375}}) {
    for (bool across : {true, false}) {
      int source = across ? screen_width : screen_height;
      int output = across ? size.width : size.height;
      double lowest = 1e9, highest = 0;
      for (int lit = 1; lit < source - 1; lit += 7) {
        std::vector<uint32_t> picture(screen_bytes, 0xFF000000u);
        for (int i = 0; i < (across ? screen_height : screen_width); ++i)
          picture[across ? i * screen_width + lit : lit * screen_width + i] = 0xFF0000FFu;
        auto out = scaled(picture, size.width, size.height);
        double width = 0;
        for (int o = 0; o < output; ++o) {
          size_t at = across ? static_cast<size_t>(size.height / 2) * size.width + o
                             : static_cast<size_t>(o) * size.width + size.width / 2;
          // A fully lit output pixel counts 1 and a blended one its fraction, so the sum is the
          // line's width in output pixels.
          width += (out[at] & 0xFF) / 255.0;
        }
        lowest = std::min(lowest, width);
        highest = std::max(highest, width);
      }
      // At 1440 across, a column should be 4.5 wide; whole pixels alone would give 4 or 5, a
      // spread of 1.
      EXPECT_LT(highest - lowest, 0.3) << size.width << "x" << size.height << " across " << across;
      EXPECT_NEAR(lowest, static_cast<double>(output) / source, 0.3);
    }
  }
}

TEST(SharpScale, MixingGivesNoColourBetweenEqualNeighbours) {
  std::vector<uint32_t> picture(screen_bytes, 0xFF123456u);
  for (uint32_t pixel : scaled(picture, 1013, 760))
    ASSERT_EQ(pixel, 0xFF123456u);
  EXPECT_EQ(mix_pixels(0xFF000000u, 0xFFFFFFFFu, 128), 0xFF808080u);
  // Weight 0 must return the first pixel unchanged.
  EXPECT_EQ(mix_pixels(0xFF0000FFu, 0xFFFF0000u, 0), 0xFF0000FFu);
}

}  // namespace
}  // namespace look
