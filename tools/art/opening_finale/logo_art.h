// The wave logo: Velmarin's mark, a slatted sun setting on the horizon and its path of glints on
// the sea, drawn as bars along its rows so that it survives the ripple's shear.
// 62 x 55, only colour 0 and the listed colours, with the side columns the ripple needs left black.
#pragma once

#include "tools/art/common/art_palette.h"
#include "tools/art/common/picture_output.h"

namespace art {

constexpr int logo_width = 62, logo_rows = 55;

IndexedPicture render_logo(const ArtPalette& palette);

}  // namespace art
