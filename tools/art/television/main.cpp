// The television scene's art program: one command word per picture, each rendered in full colour
// and mapped into the television palette's ramps.
#include <array>

#include "channel_pictures.h"
#include "screen_glass.h"
#include "television_set.h"
#include "tools/art/common/picture_program.h"

namespace {

// A channel's picture as the tube shows it.
art::PictureRecipe::Render behind_glass(art::IndexedPicture (*paint)(const art::ArtPalette&)) {
  // The lambda keeps its own copy of the function pointer, so the recipe stays usable after this
  // call returns. Nothing is painted until the recipe is run with a palette; the corners are then
  // cut from the finished indexed picture, after all colour mapping.
  return
      [paint](const art::ArtPalette& palette) { return television_art::on_glass(paint(palette)); };
}

}  // namespace

int main(int argc, char** argv) {
  using namespace television_art;
  // The set alone goes without behind_glass: it paints its own screen area, and on_glass would
  // round the corners of the whole picture instead. An eighth entry needs the array's count raised
  // too, or the list will not compile.
  const std::array<art::PictureRecipe, 7> recipes = {{
      {"television", "the set, its screen blank glass (velmarin-003)", "television.pal", set_width,
       set_height, paint_television_set},
      {"test-card", "channel: the Velmarin test card (velmarin-004)", "television.pal",
       channel_width, channel_height, behind_glass(paint_test_card)},
      {"spheres", "channel: ray-traced spheres on a checkerboard (velmarin-005)", "television.pal",
       channel_width, channel_height, behind_glass(paint_spheres)},
      {"planet", "channel: a world and its moon over the stars (velmarin-006)", "television.pal",
       channel_width, channel_height, behind_glass(paint_planet)},
      {"plasma", "channel: sine plasma in violet and gold (velmarin-007)", "television.pal",
       channel_width, channel_height, behind_glass(paint_plasma)},
      {"fractal", "channel: a spiral of the Mandelbrot set (velmarin-008)", "television.pal",
       channel_width, channel_height, behind_glass(paint_fractal)},
      {"sunset", "channel: mountains and a lake at sunset (velmarin-009)", "television.pal",
       channel_width, channel_height, behind_glass(paint_sunset)},
  }};
  // Its result becomes the program's exit status.
  return art::run_picture_program("velmarin-art-television", recipes, argc, argv);
}
