// The sharp look at any size: the 320 x 200 picture scaled nearest-neighbour to the largest whole
// multiple that fits the output, then one bilinear step to the output's size. Every screen pixel
// then covers the same width and height, to a fraction of an output pixel, where nearest-neighbour
// alone makes some columns and rows one output pixel wider than the rest; at a whole multiple it
// is nearest-neighbour exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/pc_layout.h"

namespace look {

// The whole multiple of `source` output pixels the first step scales to: the largest that is
// no more than `output`, at least 1.
int whole_multiple(int output, int source);

class SharpScaler {
 public:
  // Prepares for pictures of `width` x `height` output pixels (each at least 1).
  void set_size(int width, int height);

  // Scales the 320 x 200 `picture` of 0xAARRGGBB pixels into rows of `pitch` bytes.
  void scale(const uint32_t* picture, uint32_t* pixels, size_t pitch);

 private:
  // Where an output column or row reads: between source pixels `first` and `second`, `weight`
  // 256ths of the way to the second.
  struct Step {
    int first = 0;
    int second = 0;
    uint32_t weight = 0;
  };
  static std::vector<Step> steps(int output, int source);

  int width_ = 0;
  int height_ = 0;
  std::vector<Step> columns_;
  std::vector<Step> rows_;
  std::vector<uint32_t> scaled_rows_;  // each source row at the output's width
};

// The two pixels `a` and `b` (0xAARRGGBB) mixed, `weight` 256ths of the way to b.
inline uint32_t mix_pixels(uint32_t a, uint32_t b, uint32_t weight) {
  uint32_t keep = 256 - weight;
  uint32_t red_blue = ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight + 0x800080u) >> 8;
  uint32_t green = ((a & 0xFF00u) * keep + (b & 0xFF00u) * weight + 0x8000u) >> 8;
  return 0xFF000000u | (red_blue & 0xFF00FFu) | (green & 0xFF00u);
}

}  // namespace look
