// velmarin-icon: the desktop icon, the logo of the opening scene at twice its size, centred on a
// square of its own background colour. Usage: velmarin-icon LOGO.png SIDE ICON.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/indexed_png.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: velmarin-icon LOGO.png SIDE ICON.png\n");
    return 2;
  }
  png_io::IndexedImage logo;
  std::string error;
  if (!png_io::read_indexed_png(argv[1], &logo, &error)) {
    std::fprintf(stderr, "velmarin-icon: %s\n", error.c_str());
    return 1;
  }
  constexpr int scale = 2;
  const int side = std::atoi(argv[2]);
  if (side < logo.width * scale || side < logo.height * scale || side > png_io::max_png_side) {
    std::fprintf(stderr, "velmarin-icon: a side of %s does not hold the logo at twice its size\n",
                 argv[2]);
    return 2;
  }
  png_io::IndexedImage icon;
  icon.width = icon.height = side;
  icon.palette = logo.palette;
  // The logo's top-left pixel is its background.
  icon.pixels.assign(static_cast<size_t>(side) * side, logo.pixels.empty() ? 0 : logo.pixels[0]);
  const int left = (side - logo.width * scale) / 2, top = (side - logo.height * scale) / 2;
  for (int y = 0; y < logo.height * scale; ++y) {
    for (int x = 0; x < logo.width * scale; ++x) {
      icon.pixels[static_cast<size_t>(top + y) * side + left + x] =
          logo.pixels[static_cast<size_t>(y / scale) * logo.width + x / scale];
    }
  }
  if (!png_io::write_indexed_png(argv[3], icon, false, &error)) {
    std::fprintf(stderr, "velmarin-icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
