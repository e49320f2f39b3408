// The palette sync: reads the palettes, then each picture and font sheet, and rewrites only
// those that differ.
#include "tools/content/palette_sync.h"

#include "tools/content/content_check.h"
#include "tools/content/content_layout.h"
#include "tools/content/font_layout.h"
#include "tools/content/picture_rules.h"

namespace content {
namespace {

// Puts the palette's colours into the image's PLTE; true if anything changed.
bool apply_palette(const PaletteSource& palette, png_io::IndexedImage* image) {
  bool changed = false;
  for (int i = 0; i < 256; ++i) {
    const std::array<uint8_t, 3> entry = plte_entry(palette, i);
    for (int c = 0; c < 3; ++c) {
      changed |= image->palette[i * 3 + c] != entry[c];
      image->palette[i * 3 + c] = entry[c];
    }
  }
  return changed;
}

struct IndexedSheet {
  std::filesystem::path file;
  PaletteId palette;
};

// Every PNG under `source` with the palette it is shown with.
std::vector<IndexedSheet> indexed_sheets(const std::filesystem::path& source) {
  std::vector<IndexedSheet> sheets;
  for (size_t i = 0; i < picture_roles.size(); ++i) {
    sheets.push_back({picture_path(source, i), picture_roles[i].palette});
  }
  for (size_t i = 0; i < font_roles().size(); ++i) {
    sheets.push_back({font_path(source, i), font_roles()[i].palette});
  }
  return sheets;
}

}  // namespace

Problems sync_palettes(const std::filesystem::path& source,
                       std::vector<std::filesystem::path>* rewritten) {
  Problems problems;
  LoadedContent loaded;
  load_palettes(source, &loaded, &problems);
  for (const IndexedSheet& sheet : indexed_sheets(source)) {
    const auto& palette = loaded.palettes[static_cast<size_t>(sheet.palette)];
    if (!palette) {
      continue;  // its palette's problem is already reported
    }
    const std::filesystem::path& file = sheet.file;
    png_io::IndexedImage image;
    std::string error;
    if (!png_io::read_indexed_png(file, &image, &error)) {
      problems.push_back(problem_from_message(file, error));
      continue;
    }
    if (!apply_palette(*palette, &image)) {
      continue;
    }
    // Pictures and glyphs are shown on the mode 13h screen, so they keep the VGA pixel aspect.
    if (!png_io::write_indexed_png(file, image, true, &error)) {
      problems.push_back(problem_from_message(file, error));
      continue;
    }
    if (rewritten) {
      rewritten->push_back(file);
    }
  }
  return problems;
}

}  // namespace content
