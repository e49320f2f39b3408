// The finale's upper picture: the skyline against the night sky. The sky is painted only in the
// background colours (0-12, 31, 128-255) so the ball letters show through it, and the buildings
// only in 13-30 and 32-127 so the letters pass behind them. 320 x 100.
#pragma once

#include "tools/art/common/art_palette.h"
#include "tools/art/common/picture_output.h"

namespace art {

constexpr int finale_upper_width = 320, finale_upper_rows = 100;

IndexedPicture render_finale_upper(const ArtPalette& palette);

}  // namespace art
