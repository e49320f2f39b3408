// Chunk-level PNG edits, for tools that must change one chunk and keep everything else an
// artist's editor put in the file (gamma, transparency, text, colour profiles) byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace png_io {

// `png` (a PNG file's bytes) with its PLTE chunk holding the first N colours of `palette`
// (256 x r, g, b), N being the old PLTE's entry count or `at_least` (1-256), whichever is more.
// Every other chunk, and anything after IEND, is copied through unchanged. False, with a message,
// when `png` is not a sound chunk stream with one PLTE before IDAT.
bool replace_plte(const std::string& png, const std::array<uint8_t, 768>& palette, int at_least,
                  std::string* out, std::string* error);

}  // namespace png_io
