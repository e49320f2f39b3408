// Column map once per call, rows by look-up or by copying the row above.
#include "platform/window/picture_scaling.h"

#include <cstring>
#include <vector>

#include "frame/pc_layout.h"

namespace window {

// Builds one table of source columns, then fills the rect from the top down, looking pixels up for
// each new source row and copying the finished row above for a repeat.
void scale_picture(const uint32_t* picture, void* pixels, int pitch, const PixelRect& rect) {
  if (rect.w <= 0 || rect.h <= 0)
    return;
  std::vector<uint16_t> columns(rect.w);
  // At rect.w 960, x 0 to 2 give column 0 and x 959 gives 319, the last.
  for (int x = 0; x < rect.w; ++x)
    columns[x] = static_cast<uint16_t>(static_cast<long>(x) * screen_width / rect.w);
  uint8_t* base = static_cast<uint8_t*>(pixels) + static_cast<long>(rect.y) * pitch + rect.x * 4;
  // No source row is -1, so the first row is looked up.
  int last_row = -1;
  for (int y = 0; y < rect.h; ++y) {
    uint32_t* out = reinterpret_cast<uint32_t*>(base + static_cast<long>(y) * pitch);
    int row = static_cast<int>(static_cast<long>(y) * screen_height / rect.h);
    if (row == last_row) {
      std::memcpy(out, base + static_cast<long>(y - 1) * pitch, rect.w * 4);
      continue;
    }
    const uint32_t* in = picture + row * screen_width;
    for (int x = 0; x < rect.w; ++x)
      out[x] = in[columns[x]];
    last_row = row;
  }
}

}  // namespace window
