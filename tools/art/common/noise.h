// Repeatable procedural noise for textures, flames, clouds and water: smooth value noise and its
// fractal sum, the same for the same seed on every run and machine.
#pragma once

#include <cstdint>

namespace art {

// A hash of integer coordinates and a seed, as a number in [0, 1).
double hash01(int x, int y, uint32_t seed);

// Smooth value noise in [0, 1): hashed lattice values blended with a quintic fade.
double value_noise(double x, double y, uint32_t seed);

// Fractal sum of `octaves` layers, each twice the frequency and `gain` the weight of the last,
// normalised into [0, 1).
double fractal_noise(double x, double y, uint32_t seed, int octaves, double gain = 0.5);

}  // namespace art
