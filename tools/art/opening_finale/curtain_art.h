// The curtain: chrome spheres on a checkered floor running to a dusk horizon, ray traced and
// ordered-dithered into the opening palette's free ramps. 320 x 85; row 0 is never shown.
#pragma once

#include "tools/art/common/art_palette.h"
#include "tools/art/common/picture_output.h"

namespace art {

constexpr int curtain_width = 320, curtain_rows = 85;

IndexedPicture render_curtain(const ArtPalette& palette);

}  // namespace art
