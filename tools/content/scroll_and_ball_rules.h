// What the ball scroller relies on in the fonts it shows: its start slots hold the jumping font's
// blank, spaced as wide as a ball letter.
#pragma once

#include <filesystem>

#include "tools/content/font_layout.h"
#include "tools/content/problem.h"

namespace content {

// `blank_font` is the font whose blank the start slots show (the jumping font), `ball_font` the
// letters'; each problem names the sheet of its font in the folder `fonts`.
Problems check_ball_band_fonts(const FontRole& blank_font, const FontRole& ball_font,
                               const std::filesystem::path& fonts);

}  // namespace content
