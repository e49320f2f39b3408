// How the television pictures are seen: mode 13h pixels on a 4:3 screen are 1.2 times as tall as
// wide, so round things are drawn 1.2 times wider in pixels than tall.
#pragma once

#include "tools/art/common/noise.h"

namespace television_art {

constexpr double pixel_aspect = 1.2;

// The noise lattice the television's pictures are drawn on.
constexpr art::Lattice noise_lattice = art::Lattice::golden;

}  // namespace television_art
