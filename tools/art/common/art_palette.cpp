/*
 * Turns a palette source into the art tools' palette, and that palette into the flat byte table a
 * PNG takes.
 */
#include "tools/art/common/art_palette.h"

#include "tools/content/palette_source.h"
#include "files/indexed_png.h"

namespace art {

bool load_palette(const std::filesystem::path& file, ArtPalette* palette, std::string* error) {
  content::PaletteSource source;
  // Parsing into a local leaves *palette untouched on failure.
  if (!content::read_palette_source(file, &source, error)) {
    return false;
  }
  palette->dac = source.colours;
  palette->defined = source.defined;
  return true;
}

std::array<uint8_t, 768> png_palette(const ArtPalette& palette) {
  std::array<uint8_t, 768> out{};
  for (size_t i = 0; i < 256; ++i) {
    for (size_t c = 0; c < 3; ++c) {
      // Entry 2's green, for example, lands at byte 2 * 3 + 1 = 7.
      out[i * 3 + c] = png_io::dac_to_8bit(palette.dac[i][c]);
    }
  }
  return out;
}

}  // namespace art
