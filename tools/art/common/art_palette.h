// A palette as the art tools see it: the 256 colours of a palette source with the record of which
// were defined, read through the content tools' parser so that art and build agree to the bit.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/art/common/colour.h"

namespace art {

struct ArtPalette {
  std::array<std::array<uint8_t, 3>, 256> dac{};  // 6-bit r, g, b
  std::array<bool, 256> defined{};

  Rgb colour(int index) const {
    const auto& c = dac[static_cast<size_t>(index)];
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
  }
};

bool load_palette(const std::filesystem::path& file, ArtPalette* palette, std::string* error);

// The palette as a PNG's PLTE wants it: 256 x (r, g, b), each channel scaled to 8 bits.
std::array<uint8_t, 768> png_palette(const ArtPalette& palette);

}  // namespace art
