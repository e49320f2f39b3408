/*
 * Opens a scalable face through FreeType and turns single characters into coverage maps placed
 * against the pen position and the baseline. The constructor fills the Library holder that the
 * other methods work through. Each render sets the size again and reuses the face's one glyph
 * slot, so although it is const, two threads must not call it on the same object.
 */
#include "tools/art/fonts/outline_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace art {

struct OutlineFace::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes first: FT_Done_FreeType also frees faces still open, so closing one afterwards
  // would touch freed memory.
  ~Library() {
    if (face != nullptr) {
      FT_Done_Face(face);
    }
    if (library != nullptr) {
      FT_Done_FreeType(library);
    }
  }
};

// If the body throws, library_ is already built, so its destructor still releases whatever was
// opened.
OutlineFace::OutlineFace(const char* file_name) : library_(std::make_unique<Library>()) {
  const std::string path = (std::filesystem::path(VELMARIN_DEJAVU_DIR) / file_name).string();
  if (FT_Init_FreeType(&library_->library) != 0) {
    throw std::runtime_error("FreeType would not start");
  }
  if (FT_New_Face(library_->library, path.c_str(), 0, &library_->face) != 0) {
    throw std::runtime_error("cannot open the face " + path +
                             " (Debian package fonts-dejavu-core)");
  }
}

OutlineFace::~OutlineFace() = default;

Coverage OutlineFace::render(char c, double em_width, double em_rows, double bolder_x,
                             double bolder_y) const {
  FT_Face face = library_->face;
  // FreeType takes sizes in 64ths of a pixel here, as 72 dpi makes a point one pixel: 0.8 becomes
  // 51.
  const auto to_26_6 = [](double v) { return static_cast<FT_F26Dot6>(std::lround(v * 64.0)); };
  // Thickening changes the outline, so it must come after loading and before rasterising.
  if (FT_Set_Char_Size(face, to_26_6(em_width), to_26_6(em_rows), 72, 72) != 0 ||
      FT_Load_Char(face, static_cast<FT_ULong>(static_cast<unsigned char>(c)), FT_LOAD_DEFAULT) !=
          0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
      FT_Outline_EmboldenXY(&face->glyph->outline, to_26_6(bolder_x), to_26_6(bolder_y)) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    throw std::runtime_error(std::string("FreeType cannot render '") + c + "'");
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  Coverage out;
  out.width = static_cast<int>(bitmap.width);
  out.rows = static_cast<int>(bitmap.rows);
  out.left = face->glyph->bitmap_left;
  out.top = face->glyph->bitmap_top;
  out.values.resize(static_cast<size_t>(out.width) * out.rows);
  for (int y = 0; y < out.rows; ++y) {
    // Rows are pitch bytes apart, which may be more than width; the copy is packed.
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < out.width; ++x) {
      out.values[static_cast<size_t>(y) * out.width + x] = static_cast<float>(row[x]) / 255.0f;
    }
  }
  return out;
}

double OutlineFace::cap_height() const {
  FT_Face face = library_->face;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // A zero height counts as missing; otherwise 1493 units in an em of 2048 give about 0.729.
  if (os2 != nullptr && os2->sCapHeight > 0) {
    return static_cast<double>(os2->sCapHeight) / face->units_per_EM;
  }
  return 0.73;  // the DejaVu faces' capitals, should a face lack the table
}

}  // namespace art
