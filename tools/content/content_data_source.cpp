// Writes the embedded data source.
#include "tools/content/content_data_source.h"

#include <cstdio>

#include "tools/content/content_layout.h"

namespace content {
namespace {

void append_palette(const PaletteRole& role, const PaletteSource& palette, std::string* out) {
  *out += "\nconst Palette " + std::string(role.symbol) + " = {{\n";
  for (int i = 0; i < 256; ++i) {
    const std::array<uint8_t, 3> rgb =
        palette.defined[i] ? palette.colours[i] : std::array<uint8_t, 3>{0, 0, 0};
    *out += (i % 4 == 0 ? "    " : " ");
    char entry[20];
    std::snprintf(entry, sizeof entry, "{%u, %u, %u},", rgb[0], rgb[1], rgb[2]);
    *out += entry;
    *out += (i % 4 == 3 ? "  // " + std::to_string(i - 3) + "\n" : "");
  }
  *out += "}};\n";
}

void append_farewell(const std::string& farewell, std::string* out) {
  *out += "\nconst char farewell_text[] = {\n";
  for (size_t i = 0; i < farewell.size(); ++i) {
    *out += (i % 16 == 0 ? "    " : " ");
    *out += std::to_string(static_cast<unsigned char>(farewell[i])) + ",";
    *out += (i % 16 == 15 || i + 1 == farewell.size() ? "\n" : "");
  }
  *out += "};\n";
}

}  // namespace

std::string content_data_source(const std::array<const PaletteSource*, 3>& palettes,
                                const std::string& farewell) {
  std::string out =
      "// The demo's embedded palettes and farewell text, written by `velmarin-content build`\n"
      "// from content/palettes and content/farewell.txt. Do not edit: edit those and rebuild.\n"
      "#include \"content/farewell_text.h\"\n"
      "#include \"content/palettes.h\"\n";
  for (size_t i = 0; i < palettes.size(); ++i) {
    append_palette(palette_roles[i], *palettes[i], &out);
  }
  append_farewell(farewell, &out);
  return out;
}

}  // namespace content
