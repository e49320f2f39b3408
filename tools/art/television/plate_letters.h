// Capital letters 5 x 7 for the name plates painted into pictures (the test card's caption).
#pragma once

#include <string_view>

#include "tools/art/common/colour.h"

namespace television_art {

// True where a letter of `text`, laid out as draw_plate_text lays it out, lights pixel (x, y).
bool plate_text_pixel(std::string_view text, int centre_x, int top, int x, int y);

// Draws `text` centred on column `centre_x`, its top at row `top`, 6 pixels a letter. Letters the
// set lacks are left as gaps.
void draw_plate_text(art::RgbImage& image, std::string_view text, int centre_x, int top,
                     art::Rgb colour);

}  // namespace television_art
