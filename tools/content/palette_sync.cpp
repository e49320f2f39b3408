// The palette sync: reads the palettes, then each picture and font sheet, and rewrites only
// those whose PLTE differs. Only the PLTE chunk changes; every other chunk an editor wrote stays.
#include "tools/content/palette_sync.h"

#include <algorithm>

#include "files/png_chunks.h"
#include "tools/content/content_check.h"
#include "tools/content/content_layout.h"
#include "tools/content/font_layout.h"
#include "tools/content/output_files.h"
#include "tools/content/picture_rules.h"
#include "tools/content/text_file.h"

namespace content {
namespace {

// The PLTE the palette gives, 8-bit, all 256 colours.
std::array<uint8_t, 768> plte_of(const PaletteSource& palette) {
  std::array<uint8_t, 768> plte{};
  for (int i = 0; i < 256; ++i) {
    const std::array<uint8_t, 3> entry = plte_entry(palette, i);
    std::copy(entry.begin(), entry.end(), plte.begin() + i * 3);
  }
  return plte;
}

int highest_pixel(const png_io::IndexedImage& image) {
  int highest = 0;
  for (uint8_t pixel : image.pixels) {
    highest = std::max(highest, static_cast<int>(pixel));
  }
  return highest;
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
    std::string bytes, synced, error;
    png_io::IndexedImage image;
    if (!read_small_file(file, png_io::max_png_file_bytes, &bytes, &error) ||
        !png_io::decode_indexed_png(bytes, &image, &error) ||
        !png_io::replace_plte(bytes, plte_of(*palette), highest_pixel(image) + 1, &synced,
                              &error)) {
      problems.push_back(problem_from_message(file, error));
      continue;
    }
    if (synced == bytes) {
      continue;
    }
    const WriteResult written = write_outputs({{file, synced}});
    if (!written.ok) {
      problems.push_back(problem_from_message(file, written.error));
      continue;
    }
    if (rewritten) {
      rewritten->push_back(file);
    }
  }
  return problems;
}

}  // namespace content
