// Small vector arithmetic for the renderers' geometry (ray tracing, lighting, distance fields).
#pragma once

#include <cmath>

namespace art {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, double s) {
  return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 operator-(Vec3 a) {
  return {-a.x, -a.y, -a.z};
}
inline double dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Right-handed, so the order matters: x cross y is z, and swapping the arguments flips the sign.
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Vec3 a) {
  return std::sqrt(dot(a, a));
}
// Needs a nonzero vector: a zero length would turn the components into NaN.
inline Vec3 normalize(Vec3 a) {
  return a * (1.0 / length(a));
}
// n must have unit length. With d = (1, -1, 0) and n = (0, 1, 0) the dot is -1, giving (1, 1, 0).
inline Vec3 reflect(Vec3 d, Vec3 n) {
  return d - n * (2.0 * dot(d, n));
}

inline double smoothstep(double e0, double e1, double x) {
  double t = (x - e0) / (e1 - e0);
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return t * t * (3 - 2 * t);
}

}  // namespace art
