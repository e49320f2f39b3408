// Hand-set 5 x 7 capitals, the ones the plates spell; each row a string, '#' lit.
#include "plate_letters.h"

#include <array>

namespace television_art {

namespace {

struct PlateGlyph {
  char letter;
  std::array<const char*, 7> rows;
};

// Every row must be five characters long, as plate_text_pixel indexes columns 0 to 4 without
// checking the length.
const std::array<PlateGlyph, 8> glyphs = {{
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
}};

// The pointer leads into the constant table and stays valid; a space or a small letter gives null.
const PlateGlyph* find_glyph(char letter) {
  for (const auto& g : glyphs) {
    if (g.letter == letter) {
      return &g;
    }
  }
  return nullptr;
}

}  // namespace

bool plate_text_pixel(std::string_view text, int centre_x, int top, int x, int y) {
  const int advance = 6;
  // The gap after the last letter is left off: eight letters take 8 * 6 - 1 = 47 pixels, and
  // centred on column 79 they cover 56 to 102. Empty text gives a width of -1, so the test below
  // turns every pixel away before a letter is read.
  int width = static_cast<int>(text.size()) * advance - 1;
  int left = centre_x - width / 2;
  if (x < left || x >= left + width || y < top || y >= top + 7) {
    return false;
  }
  int column = (x - left) % advance;
  const PlateGlyph* g = find_glyph(text[static_cast<size_t>((x - left) / advance)]);
  // Column 5 is the gap between letters and must be ruled out before the row is indexed, as must a
  // missing glyph.
  return column < 5 && g != nullptr && g->rows[static_cast<size_t>(y - top)][column] == '#';
}

void draw_plate_text(art::RgbImage& image, std::string_view text, int centre_x, int top,
                     art::Rgb colour) {
  // Walking the image's pixels, not the text's, clips letters that run over an edge.
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (plate_text_pixel(text, centre_x, top, x, y)) {
        image.at(x, y) = colour;
      }
    }
  }
}

}  // namespace television_art
