// velmarin-art-opening: renders the opening's pictures, the wave logo and the curtain.
#include <array>

#include "tools/art/common/picture_program.h"
#include "tools/art/opening_finale/curtain_art.h"
#include "tools/art/opening_finale/logo_art.h"

int main(int argc, char** argv) {
  // The count is part of the type, so a third recipe needs it raised to 3, or the extra
  // initialiser won't compile.
  const std::array<art::PictureRecipe, 2> recipes = {{
      {"logo",
       "the wave logo: a slatted sun setting on the horizon, and its path of glints on the sea",
       "opening.pal", art::logo_width, art::logo_rows, art::render_logo},
      {"curtain", "chrome spheres over a checkered floor at dusk", "opening.pal",
       art::curtain_width, art::curtain_rows, art::render_curtain},
  }};
  // The runner gets the command line unexamined, and its result becomes the exit status.
  return art::run_picture_program("velmarin-art-opening", recipes, argc, argv);
}
