// The ball font: each letter a 5 x 7 pattern of small amber balls, each lit from the upper left
// (a glint there, its shadow at the lower right), for the finale's scroller that passes behind
// the city.
#pragma once

#include "tools/art/common/art_palette.h"
#include "tools/art/common/picture_output.h"
#include "tools/art/fonts/font_sheet.h"

namespace art {

constexpr SheetLayout ball_layout{"ABCDEFGHIJKLMNOPQRSTUVWYZ", 15, 15};

IndexedPicture render_ball_font(const ArtPalette& palette);

}  // namespace art
