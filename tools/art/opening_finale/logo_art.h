// The wave logo: Velmarin's crest, a bevelled gold shield with a bold fire-shaded "V", flames
// licking over its top. 62 x 55, only colour 0 and the eight listed colours, with the side
// columns the ripple needs left black.
#pragma once

#include "tools/art/common/art_palette.h"
#include "tools/art/common/picture_output.h"

namespace art {

constexpr int logo_width = 62, logo_rows = 55;

IndexedPicture render_logo(const ArtPalette& palette);

}  // namespace art
