// Value noise: a hashed lattice blended with a quintic curve, so slopes are continuous too.
#include "noise.h"

#include <cmath>

namespace television_art {

namespace {

// Each shift-xor and each multiplication by an odd number can be undone, so two different inputs
// never give the same output. Zero stays zero.
uint32_t mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// The slope is zero at both 0 and 1, so neighbouring cells join without a crease; 0.5 maps to 0.5.
float smootherstep(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float lattice_value(int x, int y, uint32_t seed) {
  // Hashing y before x is folded in keeps (x, y) and (y, x) apart. Negative coordinates wrap as
  // unsigned numbers. The seed is added to y, so seed + 1 gives the same lattice moved by one row.
  uint32_t h = mix(static_cast<uint32_t>(x) * 0x9e3779b1U ^ mix(static_cast<uint32_t>(y) + seed));
  // Only the top 24 bits are kept: a float holds them exactly, so the largest result stays below
  // 1, where a full 32-bit value could round up to it.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float value_noise(float x, float y, uint32_t seed) {
  // Floor, not a plain cast, keeps cells even below zero: x = -0.25 falls in cell -1 at 0.75 of
  // its width.
  float fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = smootherstep(x - fx), ty = smootherstep(y - fy);
  float a = lattice_value(ix, iy, seed), b = lattice_value(ix + 1, iy, seed);
  float c = lattice_value(ix, iy + 1, seed), d = lattice_value(ix + 1, iy + 1, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float fractal_noise(float x, float y, int octaves, uint32_t seed) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += value_noise(x, y, seed + static_cast<uint32_t>(o) * 1013U) * weight;
    total += weight;
    // The factors 1.6 and 1.2 also scale by 2, since 1.6² + 1.2² = 4, which doubles the frequency.
    // Both new coordinates are worked out before either is overwritten.
    weight *= 0.5f;
    // A rotation between octaves hides the lattice's grid directions.
    float nx = x * 1.6f - y * 1.2f, ny = x * 1.2f + y * 1.6f;
    x = nx;
    y = ny;
  }
  // Dividing by the summed weights, 1.75 for three octaves, restores the range. At least one
  // octave is needed, or this is 0 / 0.
  return sum / total;
}

float ridged_noise(float x, float y, int octaves, uint32_t seed) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    float n = value_noise(x, y, seed + static_cast<uint32_t>(o) * 7919U);
    // The fold peaks at 1 where n is 0.5 and falls to 0 towards both ends, so crests run along the
    // noise's middle level.
    sum += (1.0f - std::fabs(2.0f * n - 1.0f)) * weight;
    total += weight;
    weight *= 0.5f;
    float nx = x * 1.6f - y * 1.2f, ny = x * 1.2f + y * 1.6f;
    x = nx;
    y = ny;
  }
  return sum / total;
}

}  // namespace television_art
