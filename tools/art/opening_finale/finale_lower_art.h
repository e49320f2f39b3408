// The finale's lower picture: the water under the skyline, mirroring the city, its windows and the
// moon in broken, rippling streaks. 320 x 90, shown on screen rows 100-189.
#pragma once

#include "tools/art/common/art_palette.h"
#include "tools/art/common/picture_output.h"

namespace art {

constexpr int finale_lower_width = 320, finale_lower_rows = 90;

IndexedPicture render_finale_lower(const ArtPalette& palette);

}  // namespace art
