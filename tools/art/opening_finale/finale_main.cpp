// velmarin-art-finale: renders the finale's pictures, the skyline and the water below it.
#include <array>

#include "tools/art/common/picture_program.h"
#include "tools/art/opening_finale/finale_lower_art.h"
#include "tools/art/opening_finale/finale_upper_art.h"

// A table ties each picture's name, palette file and size to the function that draws it, and the
// shared runner's result becomes the exit status.
int main(int argc, char** argv) {
  // Sizes come from the constants the renderers use to allocate their pictures, so the two cannot
  // drift apart.
  const std::array<art::PictureRecipe, 2> recipes = {{
      {"upper", "the city skyline against the night sky and moon", "finale.pal",
       art::finale_upper_width, art::finale_upper_rows, art::render_finale_upper},
      {"lower", "the water mirroring the city and the moon", "finale.pal", art::finale_lower_width,
       art::finale_lower_rows, art::render_finale_lower},
  }};
  return art::run_picture_program("velmarin-art-finale", recipes, argc, argv);
}
