// The embedded data as C++ source: the three palettes of content/palettes.h and the farewell
// text of content/farewell_text.h, as constant aggregates of plain numbers. The file is compiled
// for the host and for the freestanding 16-bit DOS build alike, so it holds no code at all.
#pragma once

#include <array>
#include <string>

#include "tools/content/palette_source.h"

namespace content {

// `palettes` as palette_roles (undefined colours are black); `farewell` the built bytes, '$'
// included.
std::string content_data_source(const std::array<const PaletteSource*, 3>& palettes,
                                const std::string& farewell);

}  // namespace content
