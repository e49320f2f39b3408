// The jumping font: big bold capitals in bevelled chrome, a violet sky over a near-black horizon
// and gold below, for the opening's bouncing scroller.
#pragma once

#include "tools/art/common/art_palette.h"
#include "tools/art/common/picture_output.h"
#include "tools/art/fonts/font_sheet.h"

namespace art {

constexpr SheetLayout jumping_layout{"ABCDEFGHIJKLMNOPQRSTUVWXYZ.", 25, 18};

IndexedPicture render_jumping_font(const ArtPalette& palette);

}  // namespace art
