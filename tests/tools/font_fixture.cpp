// The valid font sheets.
#include "font_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "tools/content/picture_rules.h"

namespace content_test {

// Glyphs sit side by side in one row, and x and y count from the glyph's own corner. With a width
// of 8, x 3 of glyph 2 lands in sheet column 19. Nothing is clipped: an x past the width would
// land in the next glyph.
void put_glyph_pixel(const content::FontRole& role, png_io::IndexedImage* sheet, size_t glyph,
                     int x, int y, int colour) {
  sheet->pixels[static_cast<size_t>(y) * sheet->width + glyph * role.width + x] =
      static_cast<uint8_t>(colour);
}

png_io::IndexedImage valid_font_sheet(const content::FontRole& role,
                                      const content::PaletteSource& palette) {
  png_io::IndexedImage sheet;
  sheet.width = static_cast<int>(role.glyphs.size()) * role.width;
  sheet.height = role.rows;
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height,
                      static_cast<uint8_t>(role.blank_colour));
  // The first and last rows and columns that no margin covers.
  auto free_of = [](const std::vector<int>& blank, int size, bool from_end) {
    // With size 8 and blank 0 and 7, this gives 1 from the start and 6 from the end. If every
    // position is blank there is nowhere to draw, so it throws.
    for (int i = 0; i < size; ++i) {
      const int at = from_end ? size - 1 - i : i;
      if (std::find(blank.begin(), blank.end(), at) == blank.end()) {
        return at;
      }
    }
    throw std::logic_error("a glyph with no room inside its margins");
  };
  const int top = free_of(role.blank_rows, role.rows, false);
  const int bottom = free_of(role.blank_rows, role.rows, true);
  // Trailing columns must stay empty as well, so both lists limit the drawn box; rows have only
  // one list.
  std::vector<int> blank_columns = role.blank_columns;
  blank_columns.insert(blank_columns.end(), role.trail_columns.begin(), role.trail_columns.end());
  const int left = free_of(blank_columns, role.width, false);
  const int right = free_of(blank_columns, role.width, true);
  for (size_t g = 0; g < role.glyphs.size(); ++g) {
    std::vector<int> colours;
    // The blank colour is dropped so that the frame and fill stand out from the background. At
    // least one other colour must remain, as front and back are read below; with exactly one,
    // frame and fill look the same.
    for (int c : content::glyph_kind(role, role.glyphs[g]).colours) {
      if (c != role.blank_colour) {
        colours.push_back(c);
      }
    }
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        // A frame in the kind's first colour around a fill in its last.
        const bool edge = y == top || y == bottom || x == left || x == right;
        put_glyph_pixel(role, &sheet, g, x, y, edge ? colours.front() : colours.back());
      }
    }
  }
  // All 256 entries are written, three bytes each, so entry i starts at byte i * 3.
  for (int i = 0; i < 256; ++i) {
    const auto entry = content::plte_entry(palette, i);
    std::copy(entry.begin(), entry.end(), sheet.palette.begin() + i * 3);
  }
  return sheet;
}

// Needs the palette files already in the folder, since each sheet's colours are read from there.
// The first palette or sheet that fails throws, leaving earlier sheets on disk.
void write_valid_fonts(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "fonts");
  for (const content::FontRole& role : content::font_roles()) {
    const std::filesystem::path palette_file =
        folder / "palettes" / content::palette_role(role.palette).file;
    content::PaletteSource palette;
    std::string error;
    if (!content::read_palette_source(palette_file, &palette, &error) ||
        !png_io::write_indexed_png(folder / "fonts" / role.sheet, valid_font_sheet(role, palette),
                                   true, &error)) {
      throw std::runtime_error(error);
    }
  }
}

}  // namespace content_test
