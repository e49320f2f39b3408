// A full-colour gradient traced through a palette: the colours a picture bands through when it is
// mapped without dithering. Each step is a real palette colour near the gradient, so neighbouring
// bands meet through in-between colours instead of a checkerboard of two far-apart ones.
#pragma once

#include <functional>

#include "tools/art/common/art_palette.h"
#include "tools/art/common/colour.h"
#include "tools/art/common/colour_sets.h"

namespace art {

// The gradient, t from 0 to 1.
using Gradient = std::function<Rgb(float t)>;

// The set's nearest colour at `samples` even points of the gradient (t = 0 and t = 1 included),
// in order, a colour that repeats its predecessor left out. The set must not be empty and
// `samples` must be 2 or more.
IndexSet trace_gradient(const ArtPalette& palette, const IndexSet& set, const Gradient& gradient,
                        int samples);

// A level 0..1 as a step of a traced path: the nearest step, no dithering.
uint8_t path_step(const IndexSet& path, float level);

}  // namespace art
