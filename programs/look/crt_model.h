// The CRT look as functions of one output pixel: the gun's light, the spread along a row, the
// spot's profile across the lines. The software renderer tabulates these; the page's shader
// computes the same formulas per pixel.
#pragma once

#include <array>

#include "programs/look/crt_figures.h"

namespace look {

// The gun's light (0-1) for a drive (0-1), and the drive that gives a light, clamped to 0-1.
double gun_light(double drive);
double light_drive(double light);

// The glow's Gaussian kernel of standard deviation `sigma` (in pixels or rows), its
// 2 * glow_radius + 1 taps adding to 1: across a row with glow_sigma, down the rows with
// glow_sigma / pixel_aspect.
std::array<float, 2 * glow_radius + 1> glow_taps(double sigma);

// An error function as the shader computes it (Winitzki's approximation, within 1.3e-4).
double error_function(double x);

// How much of source pixel `index` the beam carries at position `u` along the row, in source
// pixel widths from the row's start; the shares of all pixels at one position add to 1.
double spread_share(double u, int index);

// The spot's standard deviation, in line pitches, for a gun's light (0-1).
double spot_sigma(double light);

// The share of a line centred at `centre` that falls on the output row spanning `top` to
// `bottom` (line pitches from the picture's top), per line pitch of that row: the row's mean of
// the spot's profile. Summed over every line it is 1.
double line_share(double top, double bottom, double centre, double sigma);

// The mask's gain for channel `channel` (0 red, 1 green, 2 blue) in output column `x`; 1 when
// the picture is too small for the mask (`scale`: output pixels a source pixel across).
double mask_gain(int x, int channel, double scale);

}  // namespace look
