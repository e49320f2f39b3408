// Bringing the PNG palette of each picture and font sheet in line with the palette it is shown
// with, so that an artist opening the PNG sees the colours the demo will show.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/content/problem.h"

namespace content {

// Rewrites the PLTE of every picture and font sheet under `source` whose palette entries differ
// from its palette (all 256 entries; undefined colours black), keeping its pixel indices. A PNG
// or palette that cannot be read is a problem and the PNG is left alone. `rewritten` receives the
// files written.
Problems sync_palettes(const std::filesystem::path& source,
                       std::vector<std::filesystem::path>* rewritten);

}  // namespace content
