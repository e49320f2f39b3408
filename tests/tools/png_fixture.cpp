// PNG fixtures written through libpng's own writer.
#include "png_fixture.h"

#include <png.h>

#include <stdexcept>

namespace content_test {
namespace {

// Writes an indexed image through libpng into a string, with extra chunks, and cuts such bytes
// back into chunks. libpng hands its output piece by piece to a callback that finds the string
// through the io pointer; the cutting goes by the length fields, with no help from libpng.
void append_to_string(png_structp png, png_bytep data, size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// With a null flush callback libpng would fall back to flushing the io pointer as a stdio file,
// and here it is a string.
void no_flush(png_structp) {}

// The first byte is the highest, so bytes 0, 0, 1, 44 give 300. The cast keeps a char above 127
// from going in as a negative number, and at() throws if the bytes run out.
uint32_t be32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) {
    value = value << 8 | static_cast<uint8_t>(bytes.at(at + i));
  }
  return value;
}

}  // namespace

std::string png_with_extra_chunks(const png_io::IndexedImage& image, int plte_entries) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, so the cleanup and the throw sit in this branch.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng could not write the fixture");
  }
  png_set_write_fn(png, &out, append_to_string, no_flush);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (int i = 0; i < 256; ++i) {
    colours[i] = {image.palette[i * 3], image.palette[i * 3 + 1], image.palette[i * 3 + 2]};
  }
  png_set_PLTE(png, info, colours, plte_entries);
  png_set_gAMA_fixed(png, info, 45455);
  png_byte alpha[3] = {0, 128, 255};
  png_set_tRNS(png, info, alpha, 3, nullptr);
  png_text texts[2] = {};
  texts[0].compression = PNG_TEXT_COMPRESSION_NONE;
  texts[0].key = const_cast<char*>("Author");
  texts[0].text = const_cast<char*>("the artist");
  texts[1].compression = PNG_TEXT_COMPRESSION_zTXt;
  texts[1].key = const_cast<char*>("Comment");
  texts[1].text = const_cast<char*>("drawn for the demo");
  png_set_text(png, info, texts, 2);
  // The row pointers lead into the caller's pixels without a copy, and the vector has to live
  // until png_write_png has run.
  std::vector<png_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y) {
    rows[y] = const_cast<png_bytep>(image.pixels.data()) + static_cast<size_t>(y) * image.width;
  }
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<std::pair<std::string, std::string>> png_chunks(const std::string& png) {
  std::vector<std::pair<std::string, std::string>> chunks;
  for (size_t at = 8; at < png.size();) {
    const uint32_t length = be32(png, at);
    chunks.emplace_back(png.substr(at + 4, 4), png.substr(at + 8, length));
    // Length, type and CRC add 12 bytes to the data; the CRC is passed over unchecked.
    at += 12 + length;
  }
  return chunks;
}

}  // namespace content_test
