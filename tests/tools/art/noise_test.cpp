#include "tools/art/common/noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace art {
namespace {

constexpr Lattice lattices[] = {Lattice::mixed, Lattice::golden};

// The pictures in the repository were rendered from these lattice values: a changed hash would
// change every picture drawn with noise the next time it is rendered.
TEST(Noise, LatticeValuesStayAsThePicturesWereDrawn) {
  struct Case {
    int x, y;
    uint32_t seed;
    double mixed, golden;  // in 2^-24 steps
  };
  const Case cases[] = {
      {1, 0, 0u, 11595483, 7164471},
      {0, 1, 7u, 10546814, 5818788},
      {17, -3, 5u, 1964745, 10118770},
      {-40, 12, 91u, 12074291, 3858932},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hash01(c.x, c.y, c.seed) * 16777216.0, c.mixed) << c.x << ", " << c.y;
    EXPECT_EQ(hash01(c.x, c.y, c.seed, Lattice::golden) * 16777216.0, c.golden)
        << c.x << ", " << c.y;
  }
}

struct NoiseFunction {
  std::string name;
  std::function<double(double, double, Lattice)> at;
  bool closed;  // the ridged sum may reach 1
};

std::vector<NoiseFunction> noise_functions() {
  return {
      {"value", [](double x, double y, Lattice l) { return value_noise(x, y, 3u, l); }, false},
      {"fractal", [](double x, double y, Lattice) { return fractal_noise(x, y, 3u, 5); }, false},
      {"turned", [](double x, double y, Lattice l) { return turned_fractal_noise(x, y, 3u, 5, l); },
       false},
      {"ridged", [](double x, double y, Lattice l) { return ridged_noise(x, y, 3u, 5, l); }, true},
  };
}

// Over a stretch of the plane that crosses zero (negative lattice cells included), every sum
// stays in its range, varies, and changes little between neighbouring points: smooth noise, not
// a hash.
TEST(Noise, EverySumStaysInRangeAndVariesSmoothly) {
  for (const NoiseFunction& f : noise_functions()) {
    for (const Lattice lattice : lattices) {
      double low = 1.0, high = 0.0, largest_step = 0.0;
      for (int j = -60; j <= 60; ++j) {
        for (int i = -60; i <= 60; ++i) {
          const double x = i * 0.137, y = j * 0.113;
          const double v = f.at(x, y, lattice);
          ASSERT_GE(v, 0.0) << f.name << " at " << x << ", " << y;
          if (f.closed) {
            ASSERT_LE(v, 1.0) << f.name << " at " << x << ", " << y;
          } else {
            ASSERT_LT(v, 1.0) << f.name << " at " << x << ", " << y;
          }
          low = std::min(low, v);
          high = std::max(high, v);
          largest_step = std::max(largest_step, std::abs(f.at(x + 0.001, y, lattice) - v));
        }
      }
      EXPECT_GT(high - low, 0.3) << f.name;
      EXPECT_LT(largest_step, 0.05) << f.name;
    }
  }
}

// Value noise passes through its lattice values and blends between them.
TEST(Noise, ValueNoiseMeetsTheLatticeAtWholeCoordinates) {
  for (const Lattice lattice : lattices) {
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {5, -2}, {-7, -9}}) {
      EXPECT_DOUBLE_EQ(value_noise(x, y, 11u, lattice), hash01(x, y, 11u, lattice));
      const double mid = value_noise(x + 0.5, y, 11u, lattice);
      const double a = hash01(x, y, 11u, lattice), b = hash01(x + 1, y, 11u, lattice);
      EXPECT_DOUBLE_EQ(mid, (a + b) / 2);
    }
  }
  EXPECT_NE(value_noise(2.3, 4.1, 1u), value_noise(2.3, 4.1, 2u));
  EXPECT_NE(value_noise(2.3, 4.1, 1u), value_noise(2.3, 4.1, 1u, Lattice::golden));
}

}  // namespace
}  // namespace art
