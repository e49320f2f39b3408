// PNG files as an artist's editor may leave them: extra chunks around the palette, a short PLTE.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "files/indexed_png.h"

namespace content_test {

// `image` as PNG bytes with a PLTE of its first `plte_entries` colours, and gAMA, tRNS (three
// entries), tEXt and zTXt chunks beside it.
std::string png_with_extra_chunks(const png_io::IndexedImage& image, int plte_entries);

// The file's chunks in order: type and data.
std::vector<std::pair<std::string, std::string>> png_chunks(const std::string& png);

}  // namespace content_test
