// The palette source format (content/palettes/*.pal): plain text statements `include`, `colour`
// and `ramp`, read into 256 colours of 6-bit channels and a record of which were defined.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace content {

struct PaletteSource {
  std::array<std::array<uint8_t, 3>, 256> colours{};  // 6-bit r, g, b
  std::array<bool, 256> defined{};
};

// Reads a .pal file and its includes; false with a message naming file and line on any error.
bool read_palette_source(const std::filesystem::path& file, PaletteSource* palette,
                         std::string* error);

// One channel of a ramp over colours a..b (a < b) through two or more stops spread evenly: the
// value at colour i (a <= i <= b), rounded half up; colour b takes the last stop.
uint8_t ramp_channel(int a, int b, int i, std::span<const int> stops);

}  // namespace content
