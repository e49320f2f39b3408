/*
 * Samples a gradient into a path of palette indices, which path_step then reads by level.
 */
#include "tools/art/common/gradient_path.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/art/common/dither.h"

namespace art {

IndexSet trace_gradient(const ArtPalette& palette, const IndexSet& set, const Gradient& gradient,
                        int samples) {
  if (samples < 2) {
    throw std::invalid_argument("trace_gradient: two samples or more expected");
  }
  IndexSet path;
  for (int i = 0; i < samples; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(samples - 1);
    const uint8_t index = nearest_index(palette, set, gradient(t));
    // Only direct repeats are dropped: nearest colours 5, 5, 7, 5 give the path 5, 7, 5.
    if (path.empty() || path.back() != index) {
      path.push_back(index);
    }
  }
  return path;
}

uint8_t path_step(const IndexSet& path, float level) {
  if (path.empty()) {
    throw std::invalid_argument("path_step: empty path");
  }
  const float position = std::clamp(level, 0.0f, 1.0f) * static_cast<float>(path.size() - 1);
  // lround takes halves upwards here: with four steps, level 0.5 is position 1.5 and gives step 2.
  return path[static_cast<size_t>(std::lround(position))];
}

}  // namespace art
