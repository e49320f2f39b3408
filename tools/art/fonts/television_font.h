// The television font: the typewriter's small letters on the set's glass, 6 x 6 cells whose
// column 5 is the key colour 29 (left untouched on screen), 62 glyphs in three colour kinds.
#pragma once

#include "tools/art/common/art_palette.h"
#include "tools/art/common/picture_output.h"
#include "tools/art/fonts/font_sheet.h"

namespace art {

constexpr SheetLayout television_layout{
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&()*+,-./:;<=?\"'aeinou", 6, 6};

IndexedPicture render_television_font(const ArtPalette& palette);

}  // namespace art
