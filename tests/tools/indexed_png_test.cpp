// Indexed PNG reading and writing: round trips, the pHYs aspect chunk, and refusal of files that
// are not 8-bit palette PNGs or cannot be read or written.
#include "files/indexed_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <iterator>

#include "content_fixture.h"

namespace {

using content_test::read_bytes;
using content_test::TemporaryDirectory;
using content_test::write_text;

// The 15 pixel values run 0, 17, 34 ... 238, so they name few of the 256 colours but need all
// eight bits. The palette bytes count down from 255 and start again at bytes 256 and 512: entry 85
// (bytes 255 to 257) is 0, 255, 254. A lost or shifted palette byte therefore shows in a
// comparison.
png_io::IndexedImage small_image() {
  png_io::IndexedImage image;
  image.width = 5;
  image.height = 3;
  for (int i = 0; i < 15; ++i) {
    image.pixels.push_back(static_cast<uint8_t>(i * 17));
  }
  for (int i = 0; i < 768; ++i) {
    image.palette[i] = static_cast<uint8_t>(255 - i % 256);
  }
  return image;
}

// The 9 data bytes of the file's pHYs chunk, or empty when it has none.
std::string phys_data(const std::filesystem::path& file) {
  const std::string bytes = read_bytes(file);
  // The search lands on the chunk's type, which stands right before its data, so skipping 4 bytes
  // reaches the first data byte.
  const size_t at = bytes.find("pHYs");
  return at == std::string::npos ? "" : bytes.substr(at + 4, 9);
}

// Writes a PNG of another kind through libpng's simplified API.
void write_other_png(const std::filesystem::path& file, int width, png_uint_32 format,
                     int colormap_entries) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = 1;
  image.format = format;
  image.colormap_entries = static_cast<png_uint_32>(colormap_entries);
  // PNG_IMAGE_SIZE works from the width and format set above, so it must come after them. The fill
  // value 1 is a valid index in both the 16- and the 256-entry colour maps the tests ask for.
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image), 1);
  std::vector<uint8_t> colormap(256 * 3, 0);
  // The row stride of 0 lets libpng derive it from the width. A failed assertion returns from this
  // helper only; the calling test runs on.
  ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0,
                                      colormap_entries ? colormap.data() : nullptr))
      << image.message;
}

// The highest pixel value is 238, so a PLTE cut down to the colours in use would lose entries 239
// to 255. Comparing all 768 palette bytes catches that.
TEST(IndexedPngTest, RoundTripKeepsPixelsAndAllPaletteEntries) {
  TemporaryDirectory folder;
  const png_io::IndexedImage written = small_image();
  std::string error;
  ASSERT_TRUE(png_io::write_indexed_png(folder.path() / "a.png", written, false, &error)) << error;
  png_io::IndexedImage read;
  ASSERT_TRUE(png_io::read_indexed_png(folder.path() / "a.png", &read, &error)) << error;
  EXPECT_EQ(read.width, 5);
  EXPECT_EQ(read.height, 3);
  EXPECT_EQ(read.pixels, written.pixels);
  EXPECT_EQ(read.palette, written.palette);
}

// The chunk counts pixels per unit, the inverse of a pixel's size. A 320 x 200 picture filling a
// 4:3 screen has pixels 5 wide to 6 high, so 6 of them across cover the same length as 5 down. The
// expected string is given its length, 9, because it begins with a zero byte.
TEST(IndexedPngTest, PhysChunkOnlyWhenAskedForVgaAspect) {
  TemporaryDirectory folder;
  std::string error;
  ASSERT_TRUE(png_io::write_indexed_png(folder.path() / "vga.png", small_image(), true, &error));
  ASSERT_TRUE(png_io::write_indexed_png(folder.path() / "flat.png", small_image(), false, &error));
  // x = 6, y = 5 pixels per unit, unit unknown (0).
  EXPECT_EQ(phys_data(folder.path() / "vga.png"), std::string("\0\0\0\6\0\0\0\5\0", 9));
  EXPECT_EQ(phys_data(folder.path() / "flat.png"), "");
}

TEST(IndexedPngTest, DacChannelsScaleToEightBits) {
  // Repeating the top two bits below the six gives these values: 32 becomes 128 + 2 = 130, and 63
  // becomes 252 + 3 = 255, where a plain shift would stop at 252.
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 4}, {31, 125}, {32, 130}, {63, 255}};
  for (const auto& [six_bit, eight_bit] : cases) {
    EXPECT_EQ(png_io::dac_to_8bit(static_cast<uint8_t>(six_bit)), eight_bit) << six_bit;
  }
}

TEST(IndexedPngTest, ReadRefusesWhatIsNotAnEightBitPalettePng) {
  TemporaryDirectory folder;
  const std::filesystem::path dir = folder.path();
  write_text(dir / "text.png", "this is not a picture");
  write_text(dir / "empty.png", "");
  std::string error;
  ASSERT_TRUE(png_io::write_indexed_png(dir / "whole.png", small_image(), true, &error));
  const std::string whole = read_bytes(dir / "whole.png");
  write_text(dir / "truncated.png", whole.substr(0, whole.size() / 2));
  write_other_png(dir / "rgb.png", 4, PNG_FORMAT_RGB, 0);
  write_other_png(dir / "grey.png", 4, PNG_FORMAT_GRAY, 0);
  write_other_png(dir / "four-bit.png", 4, PNG_FORMAT_RGB_COLORMAP, 16);
  // One pixel over the limit in width and only one row high, so the side limit is tested with a
  // small file.
  write_other_png(dir / "too-wide.png", png_io::max_png_side + 1, PNG_FORMAT_RGB_COLORMAP, 256);
  std::filesystem::create_directory(dir / "folder.png");

  // An empty message is found in any text, so those two cases check only the refusal, the path in
  // front and the untouched output.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"missing.png", "no such file"},
      {"folder.png", "not a regular file"},
      {"text.png", "not a PNG file"},
      {"empty.png", "not a PNG file"},
      {"truncated.png", ""},
      {"rgb.png", "not an 8-bit palette PNG (RGB"},
      {"grey.png", "not an 8-bit palette PNG (greyscale"},
      {"four-bit.png", "not an 8-bit palette PNG (palette, 4 bits"},
      {"too-wide.png", ""},
  };
  for (const auto& [name, message] : cases) {
    // The output starts out filled, so that a reader that clears or half fills it before failing
    // is caught. The error is emptied so that the last case's message cannot pass for this one's.
    png_io::IndexedImage image = small_image();
    error.clear();
    EXPECT_FALSE(png_io::read_indexed_png(dir / name, &image, &error)) << name;
    EXPECT_EQ(error.rfind((dir / name).string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(message), std::string::npos) << error;
    EXPECT_EQ(image.pixels, small_image().pixels) << name << ": output changed on failure";
  }
}

TEST(IndexedPngTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
  TemporaryDirectory folder;
  const std::filesystem::path file = folder.path() / "kept.png";
  // A file already stands at the obvious temporary name. Both the first write and the replacement
  // must leave it alone.
  write_text(folder.path() / "kept.png.tmp", "another program's");
  std::string error;
  ASSERT_TRUE(png_io::write_indexed_png(file, small_image(), false, &error));
  ASSERT_TRUE(png_io::write_indexed_png(file, small_image(), false, &error));  // replacing it
  EXPECT_EQ(read_bytes(folder.path() / "kept.png.tmp"), "another program's");
  const std::string before = read_bytes(file);

  // Two ways for size and pixels to disagree: 14 pixels for 5 x 3, and 15 pixels for a width of 0.
  // Both must be refused before the good file is touched.
  png_io::IndexedImage short_pixels = small_image();
  short_pixels.pixels.pop_back();
  png_io::IndexedImage no_size = small_image();
  no_size.width = 0;
  for (const png_io::IndexedImage& bad : {short_pixels, no_size}) {
    EXPECT_FALSE(png_io::write_indexed_png(file, bad, false, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  }
  EXPECT_EQ(read_bytes(file), before);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    files += entry.is_regular_file();
  }
  EXPECT_EQ(files, 2u);  // kept.png and kept.png.tmp, no temporary of ours

  EXPECT_FALSE(png_io::write_indexed_png(folder.path() / "no/such/folder.png", small_image(), false,
                                         &error));
  EXPECT_NE(error.find("cannot write " + (folder.path() / "no/such/folder.png").string() +
                       ": No such file or directory"),
            std::string::npos)
      << error;
}

}  // namespace
