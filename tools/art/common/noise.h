// Repeatable procedural noise for textures, flames, clouds and water: smooth value noise and its
// fractal sum, the same for the same seed on every run and machine.
#pragma once

#include <cstdint>

namespace art {

// The lattice a noise is drawn on: the hash that gives each integer point and seed its value.
// Both are equally good; a picture keeps the one it was drawn on, so that it renders the same.
enum class Lattice {
  mixed,   // coordinates and seed multiplied apart, then mixed
  golden,  // the row and seed mixed first, then the column by the golden-ratio constant
};

// A hash of integer coordinates and a seed, as a number in [0, 1).
double hash01(int x, int y, uint32_t seed, Lattice lattice = Lattice::mixed);

// Smooth value noise in [0, 1): hashed lattice values blended with a quintic fade.
double value_noise(double x, double y, uint32_t seed, Lattice lattice = Lattice::mixed);

// Fractal sum of `octaves` layers, each twice the frequency and `gain` the weight of the last,
// normalised into [0, 1).
double fractal_noise(double x, double y, uint32_t seed, int octaves, double gain = 0.5);

// Fractal sum whose octaves are each turned against the last (twice the frequency, half the
// weight, rotated by about 37 degrees), so the lattice's grid directions do not show: clouds,
// land, wood grain. Normalised into [0, 1).
double turned_fractal_noise(double x, double y, uint32_t seed, int octaves,
                            Lattice lattice = Lattice::mixed);

// The ridged variant of the turned sum, 1 - |2n - 1| per octave: sharp crests, for mountain
// skylines. In [0, 1].
double ridged_noise(double x, double y, uint32_t seed, int octaves,
                    Lattice lattice = Lattice::mixed);

}  // namespace art
