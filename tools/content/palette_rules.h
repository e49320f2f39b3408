// The rules the three palettes must keep: black colour 0, exactly the colours each defines, the
// logo's listed values in the opening palette, and one shared base outside the colours that may
// differ.
#pragma once

#include <array>
#include <filesystem>

#include "tools/content/palette_source.h"
#include "tools/content/problem.h"

namespace content {

// palettes[i] belongs to palette_roles[i]; a null entry (a palette that failed to read) is left
// out. Problems name the palette files under `folder`.
Problems check_palettes(const std::array<const PaletteSource*, 3>& palettes,
                        const std::filesystem::path& folder);

}  // namespace content
