// Screenshots: the name by date and retrace, the PNG's pixels, palette and aspect, no overwriting.
#include "platform/window/screenshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/window/window_picture.h"
#include "tests/support/program_run.h"
#include "tools/png/indexed_png.h"

namespace window {
namespace {

// std::tm counts years from 1900 and months from 0, so month 11 prints as 12. The one-digit day,
// hour, minute and second make missing zero padding show in the name.
std::tm a_moment() {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 3;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 7;
  return when;
}

// The frame number is padded to six digits but never cut: 1234 becomes 001234, and 31720123 keeps
// all eight.
TEST(Screenshot, NamedByDateAndFrame) {
  EXPECT_EQ(screenshot_name(a_moment(), 1234), "velmarin-20261203-090507-frame-001234.png");
  EXPECT_EQ(screenshot_name(a_moment(), 31720123), "velmarin-20261203-090507-frame-31720123.png");
}

TEST(Screenshot, WritesTheScreenInTheDacColoursWithTheVgaAspect) {
  program_run::TemporaryFolder folder;
  std::vector<uint8_t> screen(screen_bytes);
  // 7 shares no factor with 256, so the screen runs through all 256 palette indices.
  for (size_t i = 0; i < screen.size(); ++i)
    screen[i] = static_cast<uint8_t>(i * 7);
  DacValues dac{};
  // Colour 7 gets red 63 and blue 32, with green left at 0.
  dac[7 * 3] = 63;
  dac[7 * 3 + 2] = 32;
  std::filesystem::path first, second;
  std::string error;
  ASSERT_TRUE(write_screenshot(folder.path(), a_moment(), 5, screen.data(), dac, &first, &error))
      << error;
  // The same moment and frame give the same name again, so the second file has to take the suffix
  // -2.
  ASSERT_TRUE(write_screenshot(folder.path(), a_moment(), 5, screen.data(), dac, &second, &error))
      << error;
  EXPECT_EQ(first.filename(), "velmarin-20261203-090507-frame-000005.png");
  EXPECT_EQ(second.filename(), "velmarin-20261203-090507-frame-000005-2.png")
      << "the first is not overwritten";

  png_io::IndexedImage image;
  ASSERT_TRUE(png_io::read_indexed_png(first, &image, &error)) << error;
  EXPECT_EQ(image.width, screen_width);
  EXPECT_EQ(image.height, screen_height);
  // The file holds the screen's palette indices as they are, so the DAC colours matter only in the
  // palette.
  EXPECT_EQ(image.pixels, screen);
  // The palette has eight bits a channel, so the DAC's 63 becomes 255 and its 32 becomes 130.
  EXPECT_EQ(image.palette[7 * 3], 255);
  EXPECT_EQ(image.palette[7 * 3 + 2], 130);
  // pHYs: 6 pixels per unit across, 5 down, so each pixel shows 1.2 times as tall as wide.
  std::ifstream in(first, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The length is given because the text holds zero bytes; without it the string would end after
  // pHYs. The 13 bytes are the 4 of the chunk's name, two big-endian 4-byte numbers and a unit
  // byte, where 0 means only the ratio counts.
  const std::string phys("pHYs\0\0\0\6\0\0\0\5\0", 13);
  EXPECT_NE(bytes.find(phys), std::string::npos);
}

TEST(Screenshot, AFolderThatCannotBeWrittenGivesAReason) {
  std::vector<uint8_t> screen(screen_bytes);
  std::filesystem::path written;
  std::string error;
  EXPECT_FALSE(write_screenshot("/nonexistent-folder", a_moment(), 1, screen.data(), DacValues{},
                                &written, &error));
  // Only the folder's name is looked for, as the rest of the reason may vary.
  EXPECT_NE(error.find("/nonexistent-folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace window
