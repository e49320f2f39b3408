// Screenshot naming and writing through the shared indexed PNG writer.
#include "programs/window/screenshot.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "files/indexed_png.h"

namespace window {
namespace {

constexpr const char* square_suffix = "-1600x1200";
// F12 is handled between retraces: at zlib's level 3 both files take half the time its default
// takes (5 ms against 11 of a 14 ms retrace), for a copy half again as large (41 KB against 27).
constexpr int square_compression_level = 3;
// The suffix spells the copy's size out as text, so this stops the build when the pixel factors
// change and the suffix does not.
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
  // One widened row is built per source row and then appended copy_pixel_height times. The integer
  // division picks the source pixel: x 0 to 4 read pixel 0, x 5 to 9 read pixel 1, and x 1599
  // reads pixel 319.
  std::vector<uint8_t> row(copy.width);
  for (int y = 0; y < exact.height; ++y) {
    for (int x = 0; x < copy.width; ++x)
      row[x] = exact.pixels[y * exact.width + x / copy_pixel_width];
    for (int repeat = 0; repeat < copy_pixel_height; ++repeat)
      copy.pixels.insert(copy.pixels.end(), row.begin(), row.end());
  }
  return copy;
}

}  // namespace

std::string screenshot_name(const std::tm& when, uint64_t frame) {
  char name[64];
  // tm_year counts from 1900 and tm_mon from 0. The frame is padded to six digits but not cut:
  // even a 20-digit one makes 55 characters with a four-digit year, which fits the buffer.
  std::snprintf(name, sizeof name, "velmarin-%04d%02d%02d-%02d%02d%02d-frame-%06llu.png",
                when.tm_year + 1900, when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min,
                when.tm_sec, static_cast<unsigned long long>(frame));
  return name;
}

bool write_screenshot(const std::filesystem::path& folder, const std::tm& when, uint64_t frame,
                      const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                      ScreenshotFiles* written, std::string* error) {
  std::string name = screenshot_name(when, frame);
  std::string base = name.substr(0, name.size() - 4);
  std::string stem = base;
  std::error_code failure;
  // Both names are tested for each stem, so the pair keeps one number. If either file exists the
  // stem becomes "-2", then "-3" and so on. With an error code passed, a failed lookup counts as
  // not existing and ends the search instead of throwing.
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
  for (size_t i = 0; i < dac.size(); ++i)
    image.palette[i] = png_io::dac_to_8bit(dac[i]);
  if (!png_io::write_indexed_png(files.exact, image, /*vga_aspect=*/true, error))
    return false;
  // The copy's pixels are square already, so it carries no aspect tag.
  if (!png_io::write_indexed_png(files.square, square_copy(image), /*vga_aspect=*/false, error,
                                 square_compression_level))
    return false;
  *written = files;
  // `written` is filled only once both writes have succeeded; a false return leaves it as the
  // caller had it.
  return true;
}

}  // namespace window
