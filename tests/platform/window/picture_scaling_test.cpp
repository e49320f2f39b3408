// Scaling the converted picture into a surface: every pixel of the rectangle from the picture
// pixel nearest-neighbour scaling gives it, nothing outside the rectangle touched.
#include "platform/window/picture_scaling.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame/pc_layout.h"

namespace window {
namespace {

TEST(PictureScaling, EachPixelComesFromItsNearestPicturePixel) {
  std::vector<uint32_t> picture(screen_bytes);
  // Multiplying by an odd number modulo 2^32 gives each index a different value, so a pixel taken
  // from the wrong place shows up.
  for (size_t i = 0; i < picture.size(); ++i)
    picture[i] = static_cast<uint32_t>(i * 2654435761u);
  const PixelRect rects[] = {
      {0, 0, 320, 200}, {0, 0, 960, 720}, {37, 5, 400, 300}, {0, 10, 213, 160}, {3, 0, 1, 1}};
  for (const PixelRect& rect : rects) {
    SCOPED_TRACE(testing::Message()
                 << rect.w << " x " << rect.h << " at " << rect.x << ", " << rect.y);
    // The surface reaches 3 pixels right of the rectangle and 2 rows below it, so writes past
    // those edges are caught.
    const int width = rect.x + rect.w + 3;
    const int height = rect.y + rect.h + 2;
    // Eight spare bytes per row make pitch differ from width * 4, so stepping by the width would
    // shift every row after the first.
    const int pitch = width * 4 + 8;
    std::vector<uint8_t> surface(static_cast<size_t>(pitch) * height, 0xAB);
    scale_picture(picture.data(), surface.data(), pitch, rect);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, &surface[static_cast<size_t>(y) * pitch + x * 4], 4);
        bool inside = x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
        // The division by rect.h must come before the * 320, so that the row is whole: at 720
        // high, row 100 gives 20000 / 720 = 27, and picture row 27 starts at 8640.
        uint32_t expected =
            inside ? picture[(y - rect.y) * 200 / rect.h * 320 + (x - rect.x) * 320 / rect.w]
                   : 0xABABABABu;
        ASSERT_EQ(pixel, expected) << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace window
