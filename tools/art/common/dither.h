// Mapping full-colour renders onto a palette: each pixel takes a colour from a set of allowed
// indices, with ordered (Bayer) or error-diffusion (Floyd-Steinberg) dithering so that a few
// ramp steps read as a smooth gradient.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/art/common/art_palette.h"
#include "tools/art/common/colour.h"
#include "tools/art/common/colour_sets.h"

namespace art {

enum class Dither {
  none,       // nearest colour
  ordered,    // 8 x 8 Bayer pattern: steady, crisp texture, good for shading on small shapes
  diffusion,  // Floyd-Steinberg, serpentine: the finest gradients, good for skies and water
};

// The 8 x 8 Bayer threshold at (x, y), in [0, 1).
float bayer8(int x, int y);

// How far apart two colours look; weighted for the eye and on the 6-bit scale, squared.
float colour_distance(Rgb a, Rgb b);

// The set's colour nearest to c. The set must not be empty.
uint8_t nearest_index(const ArtPalette& palette, const IndexSet& set, Rgb c);

// A level 0..1 along a ramp (dark to light), ordered-dithered between the two nearest steps with
// the given threshold (use bayer8 for a pattern, 0.5 for plain rounding).
uint8_t ramp_step(const IndexSet& ramp, float level, float threshold);

// Ordered dithering for a set that is not one ramp: the Bayer offset, `spread` wide on the 6-bit
// scale, is added to each pixel before the nearest colour is taken.
struct MapOptions {
  Dither dither = Dither::diffusion;
  float ordered_spread = 5.0f;
  float diffusion_strength = 0.85f;  // below 1 keeps error from building into streaks
};

// Each pixel takes the nearest colour of sets[regions[pixel]]; diffused error stays inside the
// pixel's region, so one shape's shading never bleeds into its neighbour's colours.
std::vector<uint8_t> map_regions(const RgbImage& image, const std::vector<uint8_t>& regions,
                                 const std::vector<IndexSet>& sets, const ArtPalette& palette,
                                 const MapOptions& options);

// The whole image into one set.
std::vector<uint8_t> map_image(const RgbImage& image, const IndexSet& set,
                               const ArtPalette& palette, const MapOptions& options);

}  // namespace art
