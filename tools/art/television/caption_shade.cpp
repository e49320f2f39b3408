/*
 * Darkens the image in place by one factor per row, so shading twice dims twice.
 */
#include "caption_shade.h"

#include <algorithm>

namespace television_art {

float caption_keep(const CaptionShade& shade, int row) {
  // At least 1, so equal bounds cannot divide by zero: row dim_rows keeps level, the next row 1.
  const float ramp = static_cast<float>(std::max(1, shade.clear_from - shade.dim_rows));
  float t = std::clamp((row - shade.dim_rows) / ramp, 0.0f, 1.0f);
  t = t * t * (3.0f - 2.0f * t);
  return shade.level + (1.0f - shade.level) * t;
}

void shade_caption_area(art::RgbImage* image, const CaptionShade& shade) {
  for (int y = 0; y < image->height; ++y) {
    const float keep = caption_keep(shade, y);
    for (int x = 0; x < image->width; ++x) {
      image->at(x, y) = image->at(x, y) * keep;
    }
  }
}

}  // namespace television_art
