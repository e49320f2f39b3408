// Bringing the PNG palette of each picture and font sheet in line with the palette it is shown
// with, so that an artist opening the PNG sees the colours the demo will show.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/content/problem.h"

namespace content {

// Rewrites the PLTE chunk of every picture and font sheet under `source` whose entries differ
// from its palette (undefined colours black): as many entries as the PLTE held, or as the
// picture's highest colour needs. Every other chunk and the pixels stay byte for byte. A PNG or
// palette that cannot be read is a problem and the PNG is left alone. `rewritten` receives the
// files written.
Problems sync_palettes(const std::filesystem::path& source,
                       std::vector<std::filesystem::path>* rewritten);

}  // namespace content
