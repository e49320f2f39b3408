// The PLTE replacement: every other chunk passes through byte for byte, a short PLTE grows only
// as far as asked, and a damaged chunk stream is refused with what is wrong.
#include "files/png_chunks.h"

#include <gtest/gtest.h>

#include "png_fixture.h"

namespace {

using content_test::png_chunks;

// The highest index is 3, so the picture needs at least 4 colours.
png_io::IndexedImage small_image() {
  png_io::IndexedImage image;
  image.width = 4;
  image.height = 2;
  image.pixels = {0, 1, 2, 3, 3, 2, 1, 0};
  for (int i = 0; i < 768; ++i) {
    image.palette[i] = static_cast<uint8_t>(i);
  }
  return image;
}

// Each byte differs from the one small_image() has at the same place, since i and 255 - i are
// never equal. A byte left from the old palette therefore shows.
std::array<uint8_t, 768> new_palette() {
  std::array<uint8_t, 768> palette{};
  for (int i = 0; i < 768; ++i) {
    palette[i] = static_cast<uint8_t>(255 - i % 256);
  }
  return palette;
}

TEST(PngChunksTest, ReplacesThePaletteAndKeepsEveryOtherChunk) {
  const std::string png = content_test::png_with_extra_chunks(small_image(), 16) + "trailing";
  // A minimum of 4 must not shrink the 16 colours already there; a minimum of 200 makes the PLTE
  // grow to 200 colours, 600 bytes.
  for (const auto& [at_least, entries] : std::vector<std::pair<int, int>>{{4, 16}, {200, 200}}) {
    std::string out, error;
    ASSERT_TRUE(png_io::replace_plte(png, new_palette(), at_least, &out, &error)) << error;
    // The 8 bytes of "trailing" are no chunk, so they are cut off before the split and compared on
    // their own below.
    auto before = png_chunks(png.substr(0, png.size() - 8));
    auto after = png_chunks(out.substr(0, out.size() - 8));
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      ASSERT_EQ(after[i].first, before[i].first) << i;
      if (before[i].first == "PLTE") {
        const std::array<uint8_t, 768> palette = new_palette();
        EXPECT_EQ(after[i].second, std::string(palette.begin(), palette.begin() + entries * 3));
      } else {
        EXPECT_EQ(after[i].second, before[i].second) << before[i].first;
      }
    }
    EXPECT_EQ(out.substr(out.size() - 8), "trailing");
    png_io::IndexedImage decoded;
    ASSERT_TRUE(png_io::decode_indexed_png(out, &decoded, &error)) << error;  // CRCs hold
    EXPECT_EQ(decoded.pixels, small_image().pixels);
    EXPECT_EQ(decoded.palette[3 * 3], 255 - 9);
  }
}

TEST(PngChunksTest, RefusesADamagedChunkStream) {
  const std::string png = content_test::png_with_extra_chunks(small_image(), 16);
  // A chunk begins with its 4-byte length, just before the type that is searched for.
  const size_t plte = png.find("PLTE") - 4;
  const size_t idat = png.find("IDAT") - 4;
  const size_t iend = png.find("IEND") - 4;
  // Length, type and CRC take 12 bytes and 16 colours take 48, so the next chunk begins at plte +
  // 60.
  const std::string plte_chunk = png.substr(plte, 12 + 48);
  // The top length byte turns 48 into about two thousand million, far past the end of the file.
  std::string long_length = png;
  long_length[plte] = '\x7f';
  std::string odd_length = png;
  // The length's low byte goes from 48 to 47, which is no multiple of 3. The case below rebuilds
  // the chunk with 47 data bytes, so the chunks after it stay in step and only the colour count is
  // wrong.
  odd_length[plte + 3] = 47;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "not a PNG file"},
      {png.substr(0, 7), "not a PNG file"},
      {png.substr(0, iend), "the file ends inside a chunk, before IEND"},
      {png.substr(0, plte + 20),
       "a chunk at byte " + std::to_string(plte) + " runs past the file's end"},
      {long_length, "a chunk at byte " + std::to_string(plte) + " runs past the file's end"},
      {odd_length.substr(0, plte) + odd_length.substr(plte, 8) + std::string(47, 'x') + "crc!" +
           png.substr(plte + 60),
       "PLTE of 47 bytes, not 1-256 colours"},
      {png.substr(0, plte) + png.substr(plte + 60), "no PLTE chunk"},
      {png.substr(0, idat) + plte_chunk + png.substr(idat), "more than one PLTE chunk"},
      {png.substr(0, plte) + png.substr(plte + 60, iend - plte - 60) + plte_chunk +
           png.substr(iend),
       "PLTE after IDAT"},
  };
  for (const auto& [bytes, message] : cases) {
    // The output is filled beforehand to show that a refusal leaves it alone.
    std::string out = "unchanged", error;
    EXPECT_FALSE(png_io::replace_plte(bytes, new_palette(), 1, &out, &error)) << message;
    EXPECT_EQ(error, message);
    EXPECT_EQ(out, "unchanged");
  }
}

}  // namespace
