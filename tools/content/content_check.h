// Reading everything under a content folder and checking it: the palettes, the pictures, the
// font sheets, the texts, the motion tables and the farewell text, with every problem found
// rather than just the first.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/indexed_png.h"
#include "tools/content/palette_source.h"
#include "tools/content/problem.h"

namespace content {

// What could be read; an entry is empty when its file could not be read or parsed (a font,
// text or table also when it breaks a rule).
struct LoadedContent {
  std::array<std::optional<PaletteSource>, 3> palettes;          // as palette_roles
  std::array<std::optional<png_io::IndexedImage>, 11> pictures;  // as picture_roles
  std::array<std::optional<png_io::IndexedImage>, 4> fonts;      // as font_roles
  std::array<std::optional<std::vector<uint8_t>>, 4> texts;      // as text_roles, built bytes
  std::array<std::optional<std::vector<int>>, 2> tables;         // as table_roles
  std::optional<std::string> farewell_source;
};

// The farewell text is well under a kilobyte; this only keeps a stray large file out of memory.
constexpr std::uintmax_t max_farewell_bytes = 64 * 1024;

std::filesystem::path palette_path(const std::filesystem::path& source, size_t palette);
std::filesystem::path picture_path(const std::filesystem::path& source, size_t picture);
std::filesystem::path font_path(const std::filesystem::path& source, size_t font);
std::filesystem::path text_path(const std::filesystem::path& source, size_t text);
std::filesystem::path table_path(const std::filesystem::path& source, size_t table);

// Reads the palettes alone (for the sync); a palette that fails adds a problem.
void load_palettes(const std::filesystem::path& source, LoadedContent* loaded, Problems* problems);

// Reads and checks everything under `source`; content may be built only if no problem is found.
Problems check_content(const std::filesystem::path& source, LoadedContent* loaded);

}  // namespace content
