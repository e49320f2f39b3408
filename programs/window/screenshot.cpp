// Screenshot naming and writing: the exact picture through the shared indexed PNG writer, the
// CRT copy through libpng's RGB encoder, both written whole.
#include "programs/window/screenshot.h"

#include <png.h>

#include <cstdio>
#include <system_error>
#include <vector>

#include "files/indexed_png.h"
#include "files/whole_file.h"
#include "platform/host/vga_dac.h"

namespace window {
namespace {

constexpr const char* square_suffix = "-1600x1200";
// F12 is handled between retraces: at zlib's level 3 both files take half the time its default
// takes (5 ms against 11 of a 14 ms retrace), for a copy half again as large (41 KB against 27).
constexpr int square_compression_level = 3;
static_assert(screen_width * copy_pixel_width == 1600 && screen_height * copy_pixel_height == 1200);
static_assert(screen_width * copy_pixel_width * 3 == screen_height * copy_pixel_height * 4,
              "the copy is 4:3");

// Every pixel repeated across and every row down.
png_io::IndexedImage square_copy(const png_io::IndexedImage& exact) {
  png_io::IndexedImage copy;
  copy.width = exact.width * copy_pixel_width;
  copy.height = exact.height * copy_pixel_height;
  copy.palette = exact.palette;
  copy.pixels.reserve(static_cast<size_t>(copy.width) * copy.height);
  std::vector<uint8_t> row(copy.width);
  for (int y = 0; y < exact.height; ++y) {
    for (int x = 0; x < copy.width; ++x)
      row[x] = exact.pixels[y * exact.width + x / copy_pixel_width];
    for (int repeat = 0; repeat < copy_pixel_height; ++repeat)
      copy.pixels.insert(copy.pixels.end(), row.begin(), row.end());
  }
  return copy;
}

// The copy in the CRT look, 1600 x 1200 true colour, encoded in memory and written whole.
bool write_crt_copy(const std::filesystem::path& file, const uint8_t* screen,
                    const std::array<uint8_t, dac_values>& dac, std::string* error) {
  constexpr int width = screen_width * copy_pixel_width;
  constexpr int height = screen_height * copy_pixel_height;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  look::LookRenderer renderer;
  renderer.render(look::Look::crt, screen, dac, width, height, pixels.data(), width * 4);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words, little-endian
  png_alloc_size_t size = 0;
  std::string bytes;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), width * 4, nullptr)) {
    bytes.resize(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), width * 4,
                                   nullptr))
      size = 0;
  }
  if (size == 0) {
    *error = "cannot write " + file.string() + ": " + image.message;
    return false;
  }
  bytes.resize(size);
  return files::write_whole(file, bytes, error);
}

}  // namespace

bool write_both(const std::filesystem::path& first, const std::filesystem::path& second,
                const FileWriter& write_first, const FileWriter& write_second, std::string* error) {
  if (!write_first(first, error))
    return false;
  if (write_second(second, error))
    return true;
  std::error_code ignored;
  std::filesystem::remove(first, ignored);
  return false;
}

std::string screenshot_name(const std::tm& when, uint64_t frame) {
  char name[64];
  std::snprintf(name, sizeof name, "velmarin-%04d%02d%02d-%02d%02d%02d-frame-%06llu.png",
                when.tm_year + 1900, when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min,
                when.tm_sec, static_cast<unsigned long long>(frame));
  return name;
}

bool write_screenshot(const std::filesystem::path& folder, const std::tm& when, uint64_t frame,
                      const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                      look::Look look, ScreenshotFiles* written, std::string* error,
                      const FileWriter& write_copy_hook) {
  std::string name = screenshot_name(when, frame);
  std::string base = name.substr(0, name.size() - 4);
  std::string stem = base;
  std::error_code failure;
  for (int copy = 2; std::filesystem::exists(folder / (stem + ".png"), failure) ||
                     std::filesystem::exists(folder / (stem + square_suffix + ".png"), failure);
       ++copy) {
    stem = base + "-" + std::to_string(copy);
  }
  ScreenshotFiles files{folder / (stem + ".png"), folder / (stem + square_suffix + ".png")};
  png_io::IndexedImage image;
  image.width = screen_width;
  image.height = screen_height;
  image.pixels.assign(screen, screen + screen_bytes);
  image.palette = host::dac_palette_8bit(dac);
  FileWriter write_exact = [&image](const std::filesystem::path& file, std::string* why) {
    return png_io::write_indexed_png(file, image, /*vga_aspect=*/true, why);
  };
  FileWriter write_copy = [&](const std::filesystem::path& file, std::string* why) {
    if (write_copy_hook && !write_copy_hook(file, why))
      return false;
    if (look == look::Look::crt)
      return write_crt_copy(file, screen, dac, why);
    return png_io::write_indexed_png(file, square_copy(image), /*vga_aspect=*/false, why,
                                     square_compression_level);
  };
  if (!write_both(files.exact, files.square, write_exact, write_copy, error))
    return false;
  *written = files;
  return true;
}

}  // namespace window
