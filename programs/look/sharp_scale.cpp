// Sharp-bilinear scaling through per-column and per-row steps worked out once a size.
#include "programs/look/sharp_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace look {

int whole_multiple(int output, int source) {
  // The division rounds down: 1000 output pixels over 320 give 3. An output smaller than the
  // source gives 0, raised to 1 so that steps() never divides by zero.
  return std::max(output / source, 1);
}

std::vector<SharpScaler::Step> SharpScaler::steps(int output, int source) {
  // Output pixel i's centre in the whole multiple's pixels; between two of those pixels the
  // bilinear step mixes the source pixels they repeat.
  int multiple = whole_multiple(output, source);
  int scaled = multiple * source;
  std::vector<Step> result(output);
  for (int i = 0; i < output; ++i) {
    // For 800 output pixels from 320, multiple is 2 and scaled 640. Pixel 2 lands at 2.5 * 640 /
    // 800 - 0.5 = 1.5, between scaled pixels 1 and 2, which repeat source pixels 0 and 1: weight
    // 128.
    double p = (i + 0.5) * scaled / output - 0.5;
    int left = static_cast<int>(std::floor(p));
    double fraction = p - left;
    // At the edges p can fall outside the picture, as pixel 0 does at -0.1 in that example;
    // clamping makes both reads the edge pixel.
    int first = std::clamp(left, 0, scaled - 1) / multiple;
    int second = std::clamp(left + 1, 0, scaled - 1) / multiple;
    uint32_t weight = first == second ? 0 : static_cast<uint32_t>(std::lround(fraction * 256));
    // A fraction that rounds up to 256 is wholly the second pixel. Storing it as first with weight
    // 0 lets scale() copy instead of mix.
    if (weight == 256) {
      first = second;
      weight = 0;
    }
    result[i] = {first, second, weight};
  }
  return result;
}

void SharpScaler::set_size(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_)
    return;
  width_ = width;
  height_ = height;
  columns_ = steps(width_, screen_width);
  rows_ = steps(height_, screen_height);
  scaled_rows_.assign(static_cast<size_t>(screen_height) * width_, 0);
}

void SharpScaler::scale(const uint32_t* picture, uint32_t* pixels, size_t pitch) {
  // Widening the source rows first means each is mixed across once, however many output rows read
  // it.
  for (int y = 0; y < screen_height; ++y) {
    const uint32_t* in = picture + y * screen_width;
    uint32_t* out = &scaled_rows_[static_cast<size_t>(y) * width_];
    for (int x = 0; x < width_; ++x) {
      const Step& step = columns_[x];
      out[x] =
          step.weight ? mix_pixels(in[step.first], in[step.second], step.weight) : in[step.first];
    }
  }
  for (int y = 0; y < height_; ++y) {
    const Step& step = rows_[y];
    // The pitch counts bytes, so the offset is added before the cast back to pixels.
    uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + y * pitch);
    const uint32_t* first = &scaled_rows_[static_cast<size_t>(step.first) * width_];
    if (!step.weight) {
      std::memcpy(out, first, static_cast<size_t>(width_) * 4);
      continue;
    }
    const uint32_t* second = &scaled_rows_[static_cast<size_t>(step.second) * width_];
    for (int x = 0; x < width_; ++x)
      out[x] = mix_pixels(first[x], second[x], step.weight);
  }
}

}  // namespace look
