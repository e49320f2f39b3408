// Reading and writing 8-bit palette PNGs: the form in which the demo's pictures are kept and
// edited. Shared by the content tools and the art tools.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace png_io {

struct IndexedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;         // width * height indices, row after row
  std::array<uint8_t, 768> palette{};  // 256 x (r, g, b), 8-bit
};

// Largest width or height either routine accepts; keeps a damaged header from asking for gigabytes.
constexpr int max_png_side = 16384;

// Scales a 6-bit VGA DAC channel (0-63) to 8 bits: (v * 255 + 31) / 63.
uint8_t dac_to_8bit(uint8_t v);

// Writes `image` with all 256 palette entries. The file is written under a unique temporary name
// beside it and renamed, so an existing file survives a failed write and writers of other files in
// the same folder never meet. compression_level is zlib's, 0-9, or -1 for its default.
// vga_aspect: add a pHYs chunk x = 6, y = 5 pixels per unit (unit unknown): pixels 1.2x as tall as
// wide, as mode 13h shows them on a 4:3 screen.
bool write_indexed_png(const std::filesystem::path& file, const IndexedImage& image,
                       bool vga_aspect, std::string* error, int compression_level = -1);

// 8-bit palette (colour type 3) PNGs only; anything else is an error with a message. Palette
// entries the file does not hold are black.
bool read_indexed_png(const std::filesystem::path& file, IndexedImage* image, std::string* error);

// The same for a PNG file's bytes held in memory; the message names no file.
bool decode_indexed_png(const std::string& bytes, IndexedImage* image, std::string* error);

// Largest file read_indexed_png reads: far beyond a 16384 x 16384 picture's usual size, it keeps
// a stray huge file out of memory.
constexpr std::uintmax_t max_png_file_bytes = 256 * 1024 * 1024;

}  // namespace png_io
