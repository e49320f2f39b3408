// The writer font: bold typewriter capitals in gold and fire, white-hot at the top fading through
// orange into dark red, with pale gold highlights along their upper edges.
#pragma once

#include "tools/art/common/art_palette.h"
#include "tools/art/common/picture_output.h"
#include "tools/art/fonts/font_sheet.h"

namespace art {

constexpr SheetLayout writer_layout{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 20, 18};

IndexedPicture render_writer_font(const ArtPalette& palette);

}  // namespace art
