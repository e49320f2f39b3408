// How the television pictures are seen: mode 13h pixels on a 4:3 screen are 1.2 times as tall as
// wide, so round things are drawn 1.2 times wider in pixels than tall.
#pragma once

namespace television_art {

constexpr double pixel_aspect = 1.2;

}  // namespace television_art
