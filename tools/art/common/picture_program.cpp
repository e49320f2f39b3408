/*
 * Runs the command line shared by programs that draw pictures from a table of recipes. Arguments
 * are sorted into a palette override and two plain words, the picture's name and the output file.
 * The named recipe then renders with the loaded palette, and the result is written only if its
 * size is as declared. The return value is the exit status: 0 for success, 2 for a wrong command
 * line, 1 for a failure after that.
 */
#include "tools/art/common/picture_program.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace art {

namespace {

void print_usage(const char* program, std::span<const PictureRecipe> recipes, std::FILE* to) {
  std::fprintf(to, "usage: %s PICTURE OUT.png [--palette FILE.pal]\n       %s --list\npictures:\n",
               program, program);
  for (const auto& recipe : recipes) {
    std::fprintf(to, "  %-14s %3d x %-3d  %s (palette %s)\n", recipe.name, recipe.width,
                 recipe.height, recipe.summary, recipe.palette_file);
  }
}

}  // namespace

int run_picture_program(const char* program, std::span<const PictureRecipe> recipes, int argc,
                        char** argv) {
  std::vector<std::string_view> words;
  std::string palette_override;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--palette") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s: --palette needs a file\n", program);
        return 2;
      }
      // Steps past the file name so that it is not counted as a plain word; if the option is
      // repeated, the last one wins.
      palette_override = argv[++i];
    } else if (arg == "--list" || arg == "--help" || arg == "-h") {
      // Answers at once, whatever arguments follow.
      print_usage(program, recipes, stdout);
      return 0;
    } else {
      // An unknown option also lands here, and so ends in the usage text or as an unknown picture
      // name.
      words.push_back(arg);
    }
  }
  if (words.size() != 2) {
    print_usage(program, recipes, stderr);
    return 2;
  }
  const PictureRecipe* recipe = nullptr;
  // There is no early exit, so if two recipes share a name the later one is used.
  for (const auto& candidate : recipes) {
    if (words[0] == candidate.name) {
      recipe = &candidate;
    }
  }
  if (recipe == nullptr) {
    std::fprintf(stderr, "%s: no picture called '%.*s'\n", program,
                 static_cast<int>(words[0].size()), words[0].data());
    print_usage(program, recipes, stderr);
    return 2;
  }

  const std::filesystem::path palette_file =
      palette_override.empty()
          ? std::filesystem::path(VELMARIN_CONTENT_DIR) / "palettes" / recipe->palette_file
          : std::filesystem::path(palette_override);
  ArtPalette palette;
  std::string error;
  if (!load_palette(palette_file, &palette, &error)) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return 1;
  }
  const IndexedPicture picture = recipe->render(palette);
  if (picture.width != recipe->width || picture.height != recipe->height) {
    std::fprintf(stderr, "%s: %s came out %d x %d, not %d x %d\n", program, recipe->name,
                 picture.width, picture.height, recipe->width, recipe->height);
    return 1;
  }
  const std::filesystem::path out{std::string(words[1])};
  if (!write_picture(out, picture, palette, &error)) {
    std::fprintf(stderr, "%s: %s: %s\n", program, out.string().c_str(), error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace art
