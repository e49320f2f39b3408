/*
 * Makes noise from arithmetic alone, with no stored state. hash01 gives each lattice point a
 * value, value_noise blends the four around a position, and the fractal functions add up octaves
 * of that and divide by the total weight. Changing a constant here changes every picture that
 * draws on it.
 */
#include "tools/art/common/noise.h"

#include <cmath>

namespace art {

namespace {

// Each step can be undone (the multipliers are odd), so two different inputs never give the same
// output.
uint32_t mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

}  // namespace

double hash01(int x, int y, uint32_t seed, Lattice lattice) {
  const uint32_t ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
  const uint32_t h = lattice == Lattice::golden
                         ? mix(ux * 0x9e3779b1u ^ mix(uy + seed))
                         : mix(ux * 0x8da6b343u ^ uy * 0xd8163841u ^ seed * 0xcb1ab31fu);
  // Only the top 24 bits are kept, so the largest result is 1 - 1/2^24 and 1 is never reached.
  return static_cast<double>(h >> 8) / static_cast<double>(1u << 24);
}

double value_noise(double x, double y, uint32_t seed, Lattice lattice) {
  // floor, not a plain cast, keeps cells even below zero: x = -0.25 lies in cell -1 with tx =
  // 0.75.
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const double tx = x - fx, ty = y - fy;
  // Its slope and curvature are zero at 0 and 1, so neighbouring cells meet without a crease.
  auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
  const double u = fade(tx), v = fade(ty);
  const double a = hash01(ix, iy, seed, lattice), b = hash01(ix + 1, iy, seed, lattice);
  const double c = hash01(ix, iy + 1, seed, lattice), d = hash01(ix + 1, iy + 1, seed, lattice);
  return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

double fractal_noise(double x, double y, uint32_t seed, int octaves, double gain) {
  double sum = 0, weight = 1, total = 0, frequency = 1;
  for (int i = 0; i < octaves; ++i) {
    sum +=
        value_noise(x * frequency, y * frequency, seed + static_cast<uint32_t>(i) * 101u) * weight;
    total += weight;
    weight *= gain;
    frequency *= 2;
  }
  // octaves must be 1 or more, or this divides zero by zero.
  return sum / total;
}

namespace {

// One octave further: twice the frequency, turned by atan(3/4).
void turn(double* x, double* y) {
  // 1.6 and 1.2 are the sides of a right triangle with hypotenuse 2, which gives the doubling.
  const double nx = *x * 1.6 - *y * 1.2, ny = *x * 1.2 + *y * 1.6;
  *x = nx;
  *y = ny;
}

}  // namespace

double turned_fractal_noise(double x, double y, uint32_t seed, int octaves, Lattice lattice) {
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += value_noise(x, y, seed + static_cast<uint32_t>(i) * 1013u, lattice) * weight;
    total += weight;
    weight *= 0.5;
    turn(&x, &y);
  }
  return sum / total;
}

double ridged_noise(double x, double y, uint32_t seed, int octaves, Lattice lattice) {
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    const double n = value_noise(x, y, seed + static_cast<uint32_t>(i) * 7919u, lattice);
    // The crest is where n is 0.5, giving 1; n = 0.25 gives 0.5 and n = 0 gives 0.
    sum += (1.0 - std::fabs(2.0 * n - 1.0)) * weight;
    total += weight;
    weight *= 0.5;
    turn(&x, &y);
  }
  return sum / total;
}

}  // namespace art
