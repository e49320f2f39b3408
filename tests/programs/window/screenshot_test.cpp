// Screenshots: the name by date and retrace, the PNGs' pixels, palette and aspect, no overwriting.
#include "programs/window/screenshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "programs/window/window_picture.h"
#include "tests/support/program_run.h"
#include "files/indexed_png.h"

namespace window {
namespace {

// A fixed local time for predictable file names. The month counts from 0, so 11 prints as 12, and
// the one-digit day, hour, minute and second show that the name pads them with zeros.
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

TEST(Screenshot, NamedByDateAndFrame) {
  EXPECT_EQ(screenshot_name(a_moment(), 1234), "velmarin-20261203-090507-frame-001234.png");
  // Six digits are a minimum width: 1234 is padded to 001234, while this eight-digit retrace
  // number is written in full, not cut.
  EXPECT_EQ(screenshot_name(a_moment(), 31720123), "velmarin-20261203-090507-frame-31720123.png");
}

// Reads in binary so that PNG bytes come back unchanged. A file that cannot be opened gives an
// empty string, which fails a comparison with expected contents.
std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// pHYs: 6 pixels per unit across, 5 down, so each pixel shows 1.2 times as tall as wide.
const std::string vga_aspect("pHYs\0\0\0\6\0\0\0\5\0", 13);

TEST(Screenshot, WritesTheScreenInTheDacColoursWithTheVgaAspectAndASquareCopy) {
  program_run::TemporaryFolder folder;
  std::vector<uint8_t> screen(screen_bytes);
  // Neighbours in a row differ by 7 and pixels one above the other by 193 (2241 modulo 256), so a
  // picture shifted by a column or a row would not match.
  for (size_t i = 0; i < screen.size(); ++i)
    screen[i] = static_cast<uint8_t>(i * 7 + i / 320);
  DacValues dac{};
  dac[7 * 3] = 63;
  dac[7 * 3 + 2] = 32;
  ScreenshotFiles files;
  std::string error;
  ASSERT_TRUE(write_screenshot(folder.path(), a_moment(), 5, screen.data(), dac, &files, &error))
      << error;
  EXPECT_EQ(files.exact, folder.path() / "velmarin-20261203-090507-frame-000005.png");
  EXPECT_EQ(files.square, folder.path() / "velmarin-20261203-090507-frame-000005-1600x1200.png");

  png_io::IndexedImage exact;
  ASSERT_TRUE(png_io::read_indexed_png(files.exact, &exact, &error)) << error;
  EXPECT_EQ(exact.width, screen_width);
  EXPECT_EQ(exact.height, screen_height);
  EXPECT_EQ(exact.pixels, screen);
  // The DAC's 6-bit values must be spread over the full 8 bits: 63 becomes 255 and 32 becomes 130.
  // A plain shift by two bits would give 252 and 128.
  EXPECT_EQ(exact.palette[7 * 3], 255);
  EXPECT_EQ(exact.palette[7 * 3 + 2], 130);
  EXPECT_NE(file_bytes(files.exact).find(vga_aspect), std::string::npos);

  png_io::IndexedImage square;
  ASSERT_TRUE(png_io::read_indexed_png(files.square, &square, &error)) << error;
  ASSERT_EQ(square.width, 1600);
  ASSERT_EQ(square.height, 1200);
  EXPECT_EQ(square.palette, exact.palette);
  // Each screen pixel becomes a block 5 wide and 6 high, which builds the 1.2 aspect into the
  // pixels themselves: (1599, 1199) comes from (319, 199). ASSERT stops at the first wrong pixel
  // instead of reporting a great many.
  for (int y = 0; y < square.height; ++y) {
    for (int x = 0; x < square.width; ++x) {
      ASSERT_EQ(square.pixels[y * 1600 + x], screen[screen_offset(x / 5, y / 6)]) << x << ", " << y;
    }
  }
  EXPECT_EQ(file_bytes(files.square).find("pHYs"), std::string::npos)
      << "square pixels need no aspect tag";
}

// A screenshot taken in the same second of the same retrace (paused, say) takes the next free
// number, for both files together: neither an earlier one nor a copy whose first file was
// deleted is overwritten.
TEST(Screenshot, NeverOverwritesEitherFile) {
  const std::string base = "velmarin-20261203-090507-frame-000005";
  struct Case {
    std::vector<std::string> existing;
    std::string stem;
  };
  // The unnumbered name counts as the first, so numbering begins at 2. In the last row only the
  // square copy of number 2 exists, yet that is enough to move both files on to 3.
  const Case cases[] = {
      {{}, base},
      {{base + ".png"}, base + "-2"},
      {{base + "-1600x1200.png"}, base + "-2"},
      {{base + ".png", base + "-1600x1200.png", base + "-2-1600x1200.png"}, base + "-3"},
  };
  std::vector<uint8_t> screen(screen_bytes, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    program_run::TemporaryFolder folder;
    // The text is no PNG, so the comparison at the end notices if either file was written over.
    for (const std::string& name : c.existing)
      std::ofstream(folder.path() / name) << "earlier";
    ScreenshotFiles files;
    std::string error;
    ASSERT_TRUE(
        write_screenshot(folder.path(), a_moment(), 5, screen.data(), DacValues{}, &files, &error))
        << error;
    EXPECT_EQ(files.exact.filename(), c.stem + ".png");
    EXPECT_EQ(files.square.filename(), c.stem + "-1600x1200.png");
    for (const std::string& name : c.existing)
      EXPECT_EQ(file_bytes(folder.path() / name), "earlier") << name;
  }
}

// A missing folder must make the call return false, with a message that names the folder.
TEST(Screenshot, AFolderThatCannotBeWrittenGivesAReason) {
  std::vector<uint8_t> screen(screen_bytes);
  ScreenshotFiles written;
  std::string error;
  EXPECT_FALSE(write_screenshot("/nonexistent-folder", a_moment(), 1, screen.data(), DacValues{},
                                &written, &error));
  EXPECT_NE(error.find("/nonexistent-folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace window
