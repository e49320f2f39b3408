// Full-colour values as the renderers produce them: floating-point red, green and blue in the VGA
// DAC's 6-bit scale (0-63), so that a render maps straight onto palette entries.
#pragma once

#include <algorithm>
#include <vector>

namespace art {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator-(Rgb a, Rgb b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b};
}
inline Rgb operator*(Rgb a, float s) {
  return {a.r * s, a.g * s, a.b * s};
}
inline Rgb operator*(Rgb a, Rgb b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b};
}
inline Rgb mix(Rgb a, Rgb b, float t) {
  return a + (b - a) * t;
}
inline Rgb clamp_dac(Rgb c) {
  return {std::clamp(c.r, 0.0f, 63.0f), std::clamp(c.g, 0.0f, 63.0f), std::clamp(c.b, 0.0f, 63.0f)};
}
// Brightness as the eye weighs the three guns, on the same 0-63 scale.
inline float luma(Rgb c) {
  return 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
}

struct RgbImage {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // row after row

  RgbImage() = default;
  RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
  Rgb& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace art
