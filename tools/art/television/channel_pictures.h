// The six channel pictures, each rendered in full colour and mapped into the television palette.
// They are copied exactly into the set's screen window, so each is the window's size.
#pragma once

#include "tools/art/common/art_palette.h"
#include "tools/art/common/picture_output.h"

namespace television_art {

constexpr int channel_width = 158, channel_height = 109;

art::IndexedPicture paint_test_card(const art::ArtPalette& palette);
art::IndexedPicture paint_spheres(const art::ArtPalette& palette);
art::IndexedPicture paint_planet(const art::ArtPalette& palette);
art::IndexedPicture paint_plasma(const art::ArtPalette& palette);
art::IndexedPicture paint_fractal(const art::ArtPalette& palette);
art::IndexedPicture paint_sunset(const art::ArtPalette& palette);

}  // namespace television_art
