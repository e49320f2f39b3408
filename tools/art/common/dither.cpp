/*
 * Turns floating-point pixels into palette indices. map_image gives every pixel region 0 and hands
 * over to map_regions, which checks the sizes and picks one of two passes: map_ordered treats each
 * pixel alone, while map_diffused carries each pixel's error on to pixels not yet visited. Both
 * passes end in nearest_index, which ranks a set's colours by colour_distance. ramp_step works
 * without a palette, by position along a ramp.
 */
#include "tools/art/common/dither.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace art {

float bayer8(int x, int y) {
  // Built bit by bit: the classic recursive matrix, interleaving x ^ y and y bits in reverse.
  unsigned xs = static_cast<unsigned>(x) & 7u, ys = static_cast<unsigned>(y) & 7u;
  unsigned xy = xs ^ ys;
  unsigned v = ((xy & 1u) << 5) | ((ys & 1u) << 4) | ((xy & 2u) << 2) | ((ys & 2u) << 1) |
               ((xy & 4u) >> 1) | ((ys & 4u) >> 2);
  // v takes each value 0-63 once per tile, so the half step centres the thresholds: they run from
  // 0.0078 to 0.9922 and average exactly 0.5. At (1, 0), v is 32 and the result 0.5078.
  return (static_cast<float>(v) + 0.5f) / 64.0f;
}

float colour_distance(Rgb a, Rgb b) {
  Rgb d = a - b;
  // Green counts most and blue least, as in brightness; plus a share of the brightness difference
  // itself so that ramps keep their light order under dithering.
  float dl = luma(a) - luma(b);
  // The luma weights add up to 1, so two greys 2 apart score 0.9 * 4 + 0.6 * 4 = 6.
  return 0.30f * d.r * d.r + 0.45f * d.g * d.g + 0.15f * d.b * d.b + 0.6f * dl * dl;
}

uint8_t nearest_index(const ArtPalette& palette, const IndexSet& set, Rgb c) {
  if (set.empty()) {
    throw std::invalid_argument("nearest_index: empty colour set");
  }
  uint8_t best = set.front();
  float best_distance = std::numeric_limits<float>::max();
  for (uint8_t i : set) {
    float d = colour_distance(c, palette.colour(i));
    // Strictly less, so on a tie the colour that comes first in the set wins; reordering a set can
    // change a picture.
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return best;
}

uint8_t ramp_step(const IndexSet& ramp, float level, float threshold) {
  if (ramp.empty()) {
    throw std::invalid_argument("ramp_step: empty ramp");
  }
  // With five steps, level 0.6 gives position 2.4: step 2, fraction 0.4. A threshold of 0.3 moves
  // it up to step 3, one of 0.5 leaves it at 2.
  float position = std::clamp(level, 0.0f, 1.0f) * static_cast<float>(ramp.size() - 1);
  size_t step = static_cast<size_t>(std::floor(position));
  float fraction = position - static_cast<float>(step);
  if (step + 1 < ramp.size() && fraction > threshold) {
    ++step;
  }
  return ramp[std::min(step, ramp.size() - 1)];
}

namespace {

std::vector<uint8_t> map_ordered(const RgbImage& image, const std::vector<uint8_t>& regions,
                                 const std::vector<IndexSet>& sets, const ArtPalette& palette,
                                 float spread) {
  std::vector<uint8_t> out(image.pixels.size());
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      size_t i = static_cast<size_t>(y) * image.width + x;
      // The same offset goes to all three channels, so it shifts brightness evenly. A spread of 5
      // gives offsets from about -2.46 to 2.46, which cancel out over a tile.
      float offset = spread > 0 ? (bayer8(x, y) - 0.5f) * spread : 0.0f;
      Rgb c = image.pixels[i] + Rgb{offset, offset, offset};
      // at() throws if a region number has no set.
      out[i] = nearest_index(palette, sets.at(regions[i]), c);
    }
  }
  return out;
}

std::vector<uint8_t> map_diffused(const RgbImage& image, const std::vector<uint8_t>& regions,
                                  const std::vector<IndexSet>& sets, const ArtPalette& palette,
                                  float strength) {
  std::vector<uint8_t> out(image.pixels.size());
  // Spilled error gathers in this copy, so the caller's image stays unchanged.
  std::vector<Rgb> work = image.pixels;
  const int w = image.width, h = image.height;
  for (int y = 0; y < h; ++y) {
    // Serpentine: every other row runs right to left, so the error has no preferred slant.
    const bool forward = (y % 2) == 0;
    const int dir = forward ? 1 : -1;
    for (int k = 0; k < w; ++k) {
      const int x = forward ? k : w - 1 - k;
      const size_t i = static_cast<size_t>(y) * w + x;
      // Gathered error can push a pixel outside 0-63. The new error is measured from the clamped
      // value, so the excess is dropped instead of being passed on.
      const Rgb wanted = clamp_dac(work[i]);
      const uint8_t chosen = nearest_index(palette, sets.at(regions[i]), wanted);
      out[i] = chosen;
      const Rgb error = (wanted - palette.colour(chosen)) * strength;
      auto spill = [&](int dx, int dy, float share) {
        // dx is mirrored on right-to-left rows, so (1, 0) is the next pixel visited in either
        // direction and no error goes to a finished pixel.
        const int nx = x + dx * dir, ny = y + dy;
        if (nx < 0 || nx >= w || ny >= h) {
          return;
        }
        const size_t j = static_cast<size_t>(ny) * w + nx;
        // A share aimed at another region, like one that falls off the image, is lost and not
        // given to the other neighbours.
        if (regions[j] == regions[i]) {
          work[j] = work[j] + error * share;
        }
      };
      // The four shares add up to 16/16, so strength alone sets how much error is carried on.
      spill(1, 0, 7.0f / 16);
      spill(-1, 1, 3.0f / 16);
      spill(0, 1, 5.0f / 16);
      spill(1, 1, 1.0f / 16);
    }
  }
  return out;
}

}  // namespace

std::vector<uint8_t> map_regions(const RgbImage& image, const std::vector<uint8_t>& regions,
                                 const std::vector<IndexSet>& sets, const ArtPalette& palette,
                                 const MapOptions& options) {
  if (regions.size() != image.pixels.size()) {
    throw std::invalid_argument("map_regions: one region per pixel expected");
  }
  switch (options.dither) {
    case Dither::none:
      return map_ordered(image, regions, sets, palette, 0.0f);
    case Dither::ordered:
      return map_ordered(image, regions, sets, palette, options.ordered_spread);
    case Dither::diffusion:
      break;
  }
  return map_diffused(image, regions, sets, palette, options.diffusion_strength);
}

std::vector<uint8_t> map_image(const RgbImage& image, const IndexSet& set,
                               const ArtPalette& palette, const MapOptions& options) {
  return map_regions(image, std::vector<uint8_t>(image.pixels.size(), 0), {set}, palette, options);
}

}  // namespace art
