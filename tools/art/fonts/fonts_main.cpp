// velmarin-art-fonts: renders the four fonts' sheets, each one row of glyph cells in the font's
// order with the palette it is shown with.
#include <array>
#include <cstdio>
#include <stdexcept>

#include "tools/art/common/picture_program.h"
#include "tools/art/fonts/ball_font.h"
#include "tools/art/fonts/jumping_font.h"
#include "tools/art/fonts/television_font.h"
#include "tools/art/fonts/writer_font.h"

// Hands the command line to the shared picture program with one recipe per font, and turns an
// exception that reaches it into a message and exit status 1.
int main(int argc, char** argv) {
  using art::ball_layout, art::jumping_layout, art::television_layout, art::writer_layout;
  // Sizes come from the layouts, so adding a glyph widens its picture here too: 27 jumping glyphs
  // of 25 columns make 675 x 18.
  const std::array<art::PictureRecipe, 4> recipes = {{
      {"jumping", "chrome capitals and full stop, 25 x 18 cells", "opening.pal",
       jumping_layout.width(), jumping_layout.rows(), art::render_jumping_font},
      {"writer", "gold and fire typewriter capitals, 20 x 18 cells", "opening.pal",
       writer_layout.width(), writer_layout.rows(), art::render_writer_font},
      {"television", "the typewriter's small letters on the glass, 6 x 6 cells", "television.pal",
       television_layout.width(), television_layout.rows(), art::render_television_font},
      {"ball", "shaded glass ball letters, 15 x 15 cells", "finale.pal", ball_layout.width(),
       ball_layout.rows(), art::render_ball_font},
  }};
  try {
    // The recipes are passed as a span, which owns nothing, so the array must live until this call
    // returns.
    return art::run_picture_program("velmarin-art-fonts", recipes, argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmarin-art-fonts: %s\n", e.what());
    return 1;
  }
}
