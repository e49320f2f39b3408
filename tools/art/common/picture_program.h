// The command line every art program shares: `PROGRAM PICTURE OUT.png [--palette FILE]` renders
// one picture with its palette and writes the indexed PNG; `PROGRAM --list` names the pictures.
#pragma once

#include <functional>
#include <span>

#include "tools/art/common/art_palette.h"
#include "tools/art/common/picture_output.h"

namespace art {

struct PictureRecipe {
  const char* name;          // the picture's command word
  const char* summary;       // one line for --list and the usage text
  const char* palette_file;  // under content/palettes unless --palette names another file
  int width, height;
  using Render = std::function<IndexedPicture(const ArtPalette&)>;
  Render render;
};

// Returns the process exit status.
int run_picture_program(const char* program, std::span<const PictureRecipe> recipes, int argc,
                        char** argv);

}  // namespace art
