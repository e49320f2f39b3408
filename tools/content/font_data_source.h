// The fonts as C++ source: one Glyph record per drawn glyph and one blank glyph per font, all
// file-local, and the four FontTable objects of content/fonts.h pointing at them. Constant
// aggregates only, for the host and the freestanding DOS build alike.
#pragma once

#include <array>
#include <string>

#include "files/indexed_png.h"

namespace content {

// `sheets` as font_roles, each checked.
std::string font_data_source(const std::array<const png_io::IndexedImage*, 4>& sheets);

}  // namespace content
