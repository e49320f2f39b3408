// Screenshots: the name by date and retrace, the PNGs' pixels, palette and aspect, no overwriting.
#include "programs/window/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>

#include <fstream>
#include <iterator>
#include <vector>

#include "programs/window/window_picture.h"
#include "tests/support/program_run.h"
#include "files/indexed_png.h"

namespace window {
namespace {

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
  EXPECT_EQ(screenshot_name(a_moment(), 31720123), "velmarin-20261203-090507-frame-31720123.png");
}

std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// pHYs: 6 pixels per unit across, 5 down, so each pixel shows 1.2 times as tall as wide.
const std::string vga_aspect("pHYs\0\0\0\6\0\0\0\5\0", 13);

TEST(Screenshot, WritesTheScreenInTheDacColoursWithTheVgaAspectAndASquareCopy) {
  program_run::TemporaryFolder folder;
  std::vector<uint8_t> screen(screen_bytes);
  for (size_t i = 0; i < screen.size(); ++i)
    screen[i] = static_cast<uint8_t>(i * 7 + i / 320);
  DacValues dac{};
  dac[7 * 3] = 63;
  dac[7 * 3 + 2] = 32;
  ScreenshotFiles files;
  std::string error;
  ASSERT_TRUE(write_screenshot(folder.path(), a_moment(), 5, screen.data(), dac, look::Look::sharp,
                               &files, &error))
      << error;
  EXPECT_EQ(files.exact, folder.path() / "velmarin-20261203-090507-frame-000005.png");
  EXPECT_EQ(files.square, folder.path() / "velmarin-20261203-090507-frame-000005-1600x1200.png");

  png_io::IndexedImage exact;
  ASSERT_TRUE(png_io::read_indexed_png(files.exact, &exact, &error)) << error;
  EXPECT_EQ(exact.width, screen_width);
  EXPECT_EQ(exact.height, screen_height);
  EXPECT_EQ(exact.pixels, screen);
  EXPECT_EQ(exact.palette[7 * 3], 255);
  EXPECT_EQ(exact.palette[7 * 3 + 2], 130);
  EXPECT_NE(file_bytes(files.exact).find(vga_aspect), std::string::npos);

  png_io::IndexedImage square;
  ASSERT_TRUE(png_io::read_indexed_png(files.square, &square, &error)) << error;
  ASSERT_EQ(square.width, 1600);
  ASSERT_EQ(square.height, 1200);
  EXPECT_EQ(square.palette, exact.palette);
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
    for (const std::string& name : c.existing)
      std::ofstream(folder.path() / name) << "earlier";
    ScreenshotFiles files;
    std::string error;
    ASSERT_TRUE(write_screenshot(folder.path(), a_moment(), 5, screen.data(), DacValues{},
                                 look::Look::sharp, &files, &error))
        << error;
    EXPECT_EQ(files.exact.filename(), c.stem + ".png");
    EXPECT_EQ(files.square.filename(), c.stem + "-1600x1200.png");
    for (const std::string& name : c.existing)
      EXPECT_EQ(file_bytes(folder.path() / name), "earlier") << name;
  }
}

TEST(Screenshot, AFolderThatCannotBeWrittenGivesAReason) {
  std::vector<uint8_t> screen(screen_bytes);
  ScreenshotFiles written;
  std::string error;
  EXPECT_FALSE(write_screenshot("/nonexistent-folder", a_moment(), 1, screen.data(), DacValues{},
                                look::Look::sharp, &written, &error));
  EXPECT_NE(error.find("/nonexistent-folder"), std::string::npos) << error;
}

std::vector<uint8_t> a_screen() {
  std::vector<uint8_t> screen(screen_bytes);
  for (size_t i = 0; i < screen.size(); ++i)
    screen[i] = static_cast<uint8_t>((i * 2654435761u) >> 24);  // hard to compress
  return screen;
}

DacValues a_palette() {
  DacValues dac{};
  for (size_t i = 0; i < dac.size(); ++i)
    dac[i] = static_cast<uint8_t>(i * 5 % 64);
  return dac;
}

// In the CRT look the copy to share is the window's CRT picture at 1600 x 1200; the exact
// picture is the same as in the sharp look.
TEST(Screenshot, TheCopyShowsTheCrtLookAndTheExactPictureStaysExact) {
  program_run::TemporaryFolder sharp_folder, crt_folder;
  auto screen = a_screen();
  auto dac = a_palette();
  ScreenshotFiles sharp, crt;
  std::string error;
  ASSERT_TRUE(write_screenshot(sharp_folder.path(), a_moment(), 5, screen.data(), dac,
                               look::Look::sharp, &sharp, &error))
      << error;
  ASSERT_TRUE(write_screenshot(crt_folder.path(), a_moment(), 5, screen.data(), dac,
                               look::Look::crt, &crt, &error))
      << error;
  EXPECT_EQ(file_bytes(crt.exact), file_bytes(sharp.exact));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, crt.square.c_str())) << image.message;
  EXPECT_EQ(image.width, 1600u);
  EXPECT_EQ(image.height, 1200u);
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> read(1600 * 1200);
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, read.data(), 1600 * 4, nullptr));
  std::vector<uint32_t> want(1600 * 1200);
  look::LookRenderer renderer;
  renderer.render(look::Look::crt, screen.data(), dac, 1600, 1200, want.data(), 1600 * 4);
  EXPECT_EQ(read, want);
}

size_t files_in(const std::filesystem::path& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
    ++count;
  return count;
}

// When the copy cannot be written (the disk filled after the first file, say), the first file
// goes too: a screenshot is a pair or nothing, and no temporary is left behind.
TEST(Screenshot, ACopyThatFailsTakesTheExactPictureWithIt) {
  for (look::Look look : {look::Look::sharp, look::Look::crt}) {
    SCOPED_TRACE(look::look_name(look));
    program_run::TemporaryFolder folder;
    auto screen = a_screen();
    ScreenshotFiles files;
    std::string error;
    auto full_disk = [](const std::filesystem::path& file, std::string* why) {
      *why = "cannot write " + file.string() + ": No space left on device";
      return false;
    };
    EXPECT_FALSE(write_screenshot(folder.path(), a_moment(), 5, screen.data(), a_palette(), look,
                                  &files, &error, full_disk));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(files_in(folder.path()), 0u);
  }
}

// The same on a real small file system that fills between the two files (as root, where a
// tmpfs can be mounted; skipped elsewhere).
TEST(Screenshot, AFullDiskLeavesNeitherFile) {
  auto screen = a_screen();
  auto dac = a_palette();
  program_run::TemporaryFolder sizes;
  ScreenshotFiles measured;
  std::string error;
  ASSERT_TRUE(write_screenshot(sizes.path(), a_moment(), 5, screen.data(), dac, look::Look::crt,
                               &measured, &error))
      << error;
  auto exact_size = std::filesystem::file_size(measured.exact);
  auto copy_size = std::filesystem::file_size(measured.square);
  ASSERT_GT(copy_size, 2 * exact_size) << "the copy must be the one that does not fit";
  program_run::TemporaryFolder folder;
  std::string options = "size=" + std::to_string((exact_size + copy_size / 2) / 4096 * 4096);
  std::string command =
      "mount -t tmpfs -o " + options + " velmarin-test " + folder.path().string() + " 2>/dev/null";
  if (geteuid() != 0 || std::system(command.c_str()) != 0)
    GTEST_SKIP() << "no tmpfs to fill (needs root)";
  ScreenshotFiles files;
  bool written = write_screenshot(folder.path(), a_moment(), 5, screen.data(), dac, look::Look::crt,
                                  &files, &error);
  size_t left = files_in(folder.path());
  std::system(("umount " + folder.path().string()).c_str());
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("No space left"), std::string::npos) << error;
  EXPECT_EQ(left, 0u);
}

}  // namespace
}  // namespace window
