// The CRT look's formulas, from the figures in crt_figures.h.
#include "programs/look/crt_model.h"

#include <algorithm>
#include <cmath>

#include "programs/look/crt_figures.h"

namespace look {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double winitzki_a = 0.147;

double smoothstep(double edge0, double edge1, double x) {
  double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// The share of the row covered from its start up to a pixel edge that lies `t` before u.
double covered(double t) {
  return smoothstep(-spread_half_width, spread_half_width, t);
}

// The spot's profile integrated from minus infinity to `d` line pitches from its centre.
double spot_integral(double d, double sigma) {
  return 0.5 * (1 + error_function(d / (sigma * std::sqrt(2.0))));
}

}  // namespace

double gun_light(double drive) {
  return std::pow(std::clamp(drive, 0.0, 1.0), gun_gamma);
}

double light_drive(double light) {
  return std::pow(std::clamp(light, 0.0, 1.0), 1 / gun_gamma);
}

double error_function(double x) {
  double x2 = x * x;
  double e = std::sqrt(1 - std::exp(-x2 * (4 / pi + winitzki_a * x2) / (1 + winitzki_a * x2)));
  return x < 0 ? -e : e;
}

double spread_share(double u, int index) {
  return covered(u - index) - covered(u - index - 1);
}

std::array<float, 2 * glow_radius + 1> glow_taps(double sigma) {
  std::array<float, 2 * glow_radius + 1> taps{};
  double sum = 0;
  for (int i = -glow_radius; i <= glow_radius; ++i)
    sum += taps[i + glow_radius] = static_cast<float>(std::exp(-0.5 * i * i / (sigma * sigma)));
  for (float& tap : taps)
    tap = static_cast<float>(tap / sum);
  return taps;
}

double spot_sigma(double light) {
  return spot_sigma_dark + (spot_sigma_bright - spot_sigma_dark) * std::clamp(light, 0.0, 1.0);
}

double line_share(double top, double bottom, double centre, double sigma) {
  return (spot_integral(bottom - centre, sigma) - spot_integral(top - centre, sigma)) /
         (bottom - top);
}

double mask_gain(int x, int channel, double scale) {
  if (scale < mask_min_scale)
    return 1;
  return x % mask_pitch == channel ? mask_lit : mask_dim;
}

}  // namespace look
