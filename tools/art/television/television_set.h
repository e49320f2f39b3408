// The television set (velmarin-003): a walnut cabinet with rabbit-ear antennae, a chrome bezel
// with the maker's badge, knobs and a speaker grille, standing on a sideboard against a wine
// curtain. Its screen window is blank glass
// (colour 29), where the channels are copied and the typewriter writes.
#pragma once

#include "tools/art/common/art_palette.h"
#include "tools/art/common/picture_output.h"

namespace television_art {

constexpr int set_width = 320, set_height = 170;

art::IndexedPicture paint_television_set(const art::ArtPalette& palette);

}  // namespace television_art
