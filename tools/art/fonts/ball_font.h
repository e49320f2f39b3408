// The ball font: each letter a pattern of shaded glass balls, 3 x 3 pixels each, lit from the
// upper left (a glint, a body, a dark rim), for the finale's scroller that passes behind the city.
#pragma once

#include "tools/art/common/art_palette.h"
#include "tools/art/common/picture_output.h"
#include "tools/art/fonts/font_sheet.h"

namespace art {

constexpr SheetLayout ball_layout{"ABCDEFGHIJKLMNOPQRSTUVWYZ", 15, 15};

IndexedPicture render_ball_font(const ArtPalette& palette);

}  // namespace art
