// Smooth pseudo-random noise for the procedural pictures: value noise on an integer lattice and
// fractal sums of it. Deterministic, so a picture renders the same on every run.
#pragma once

#include <cstdint>

namespace television_art {

// A hash of a lattice point and a seed, spread over [0, 1).
float lattice_value(int x, int y, uint32_t seed);

// Value noise in [0, 1), smoothly interpolated between lattice points.
float value_noise(float x, float y, uint32_t seed);

// Sum of `octaves` layers of value noise, each twice the frequency and half the weight of the
// last, normalised back to [0, 1).
float fractal_noise(float x, float y, int octaves, uint32_t seed);

// Ridged variant (1 - |2n - 1| per octave): sharp crests, for mountain skylines.
float ridged_noise(float x, float y, int octaves, uint32_t seed);

}  // namespace television_art
