/*
 * Validates a finished picture against its size and palette, then hands it to the PNG writer;
 * either check failing returns before any file is written.
 */
#include "tools/art/common/picture_output.h"

#include "files/indexed_png.h"

namespace art {

bool write_picture(const std::filesystem::path& file, const IndexedPicture& picture,
                   const ArtPalette& palette, std::string* error) {
  // This must come first: once it holds, a picture of zero width has no pixels, so the divisions
  // by width below never run for it.
  if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) {
    *error = "picture size does not match its pixels";
    return false;
  }
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    if (!palette.defined[picture.pixels[i]]) {
      *error = "pixel (" + std::to_string(i % picture.width) + ", " +
               std::to_string(i / picture.width) + ") uses colour " +
               std::to_string(picture.pixels[i]) + ", which the palette does not define";
      return false;
    }
  }
  png_io::IndexedImage image;
  image.width = picture.width;
  image.height = picture.height;
  image.pixels = picture.pixels;
  image.palette = png_palette(palette);
  return png_io::write_indexed_png(file, image, /*vga_aspect=*/true, error);
}

}  // namespace art
