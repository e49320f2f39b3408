// What the tube's glass does to every channel's picture: rounded corners, as the curved screen
// meets its rubber lip, and a faint diagonal sheen of the room's light in the lower right corner,
// one step lighter in each colour's own ramp, clear of the typewriter's lines above it.
#pragma once

#include "tools/art/common/art_palette.h"
#include "tools/art/common/picture_output.h"

namespace television_art {

// The colour one step lighter than `index` in its own ramp of the base layout (ramps are runs of
// neighbouring indices); the index itself at a ramp's light end or where no neighbour is of the
// same ramp.
uint8_t lighter_step(const art::ArtPalette& palette, uint8_t index);

art::IndexedPicture on_glass(art::IndexedPicture picture, const art::ArtPalette& palette);

}  // namespace television_art
