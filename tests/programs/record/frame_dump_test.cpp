// Frame files: names, the raw layout, the PNG's pixels, palette and aspect, and failed writes.
#include "programs/record/frame_dump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "files/indexed_png.h"
#include "tests/support/program_run.h"

namespace record {
namespace {

using program_run::read_file;
using program_run::TemporaryFolder;

// A frame with every screen byte and DAC value different enough to catch mix-ups.
FrameSnapshot sample_frame() {
  FrameSnapshot snapshot;
  snapshot.frame = 42;
  // The row number is added because 320 * 7 is 192 modulo 256, which would repeat the rows every
  // four; with it each row starts 193 further on, and no two of the 200 rows begin alike.
  for (size_t i = 0; i < screen_bytes; ++i)
    snapshot.screen[i] = static_cast<uint8_t>(i * 7 + i / 320);
  // DAC values have six bits, so they stay within 0 to 63; as 5 is odd, any 64 in a row are all
  // different.
  for (size_t i = 0; i < dac_values; ++i)
    snapshot.dac[i] = static_cast<uint8_t>((i * 5) % 64);
  return snapshot;
}

TEST(FrameDump, NamesHaveSixDigitsOrMore) {
  EXPECT_EQ(frame_file_name(7, ".png"), "frame-000007.png");
  EXPECT_EQ(frame_file_name(999999, ".raw"), "frame-999999.raw");
  // Six digits is a minimum width: a longer number is written whole, not cut.
  EXPECT_EQ(frame_file_name(1234567, ".raw"), "frame-1234567.raw");
}

TEST(FrameDump, RawIsTheScreenThenTheDac) {
  TemporaryFolder folder;
  FrameSnapshot snapshot = sample_frame();
  std::string error;
  ASSERT_TRUE(write_frame_dump(folder.path(), snapshot, DumpFormat::raw, &error)) << error;
  std::string raw = read_file(folder.path() / "frame-000042.raw");
  // One byte for each of 320 x 200 pixels, then three values for each of 256 colours.
  ASSERT_EQ(raw.size(), 64000u + 768u);
  EXPECT_EQ(raw.compare(0, 64000, reinterpret_cast<const char*>(snapshot.screen.data()), 64000), 0);
  EXPECT_EQ(raw.compare(64000, 768, reinterpret_cast<const char*>(snapshot.dac.data()), 768), 0);
  // Asking for one format must not produce the other.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "frame-000042.png"));
}

TEST(FrameDump, PngHoldsTheScreenThroughTheScaledDac) {
  TemporaryFolder folder;
  FrameSnapshot snapshot = sample_frame();
  std::string error;
  ASSERT_TRUE(write_frame_dump(folder.path(), snapshot, DumpFormat::png, &error)) << error;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "frame-000042.raw"));
  png_io::IndexedImage image;
  ASSERT_TRUE(png_io::read_indexed_png(folder.path() / "frame-000042.png", &image, &error))
      << error;
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 200);
  // Passing both ends makes a difference in length fail too, not only a difference in content.
  EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), snapshot.screen.begin(),
                         snapshot.screen.end()));
  for (size_t i = 0; i < dac_values; ++i) {
    // Adding 31 before dividing by 63 rounds to the nearest: 63 becomes 255, and 32 becomes 8191 /
    // 63 = 130, where plain division would give 129.
    ASSERT_EQ(image.palette[i], (snapshot.dac[i] * 255 + 31) / 63) << "palette value " << i;
  }
}

TEST(FrameDump, PngCarriesTheVgaPixelAspect) {
  TemporaryFolder folder;
  std::string error;
  ASSERT_TRUE(write_frame_dump(folder.path(), sample_frame(), DumpFormat::both, &error)) << error;
  std::string png = read_file(folder.path() / "frame-000042.png");
  size_t chunk = png.find("pHYs");
  ASSERT_NE(chunk, std::string::npos);
  // The length is given because the text holds zero bytes, at which a plain C string would end.
  // Six pixels per unit across and five down make 320x200 show as 53.3 by 40, which is 4:3.
  const std::string expected("\0\0\0\6\0\0\0\5\0", 9);  // x = 6, y = 5 per unit, unit unknown
  // A PNG chunk's data follows its four-letter type, hence the step of 4.
  EXPECT_EQ(png.substr(chunk + 4, 9), expected);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "frame-000042.raw"));
}

TEST(FrameDump, AFolderThatIsNotThereFailsAndLeavesNothing) {
  TemporaryFolder folder;
  std::filesystem::path missing = folder.path() / "missing";
  for (DumpFormat format : {DumpFormat::raw, DumpFormat::png}) {
    std::string error;
    EXPECT_FALSE(write_frame_dump(missing, sample_frame(), format, &error));
    // The message must name the path as well as the system's reason.
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  }
  // The missing folder is not created on the way, and no temporary file lands beside it.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// Another recorder dumping into the same folder has its own temporary files there; writing ours
// neither touches nor renames them, and ours are gone once the frame files stand.
TEST(FrameDump, TemporaryNamesAreUniqueInTheFolder) {
  TemporaryFolder folder;
  const char* others[] = {"frame-000042.raw.partial", "frame-000042.png.tmp",
                          ".frame-000042.raw.XXXXXX", ".frame-000042.png.XXXXXX"};
  for (const char* name : others)
    std::ofstream(folder.path() / name) << "another recorder's";
  std::string error;
  ASSERT_TRUE(write_frame_dump(folder.path(), sample_frame(), DumpFormat::both, &error)) << error;
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    (void)entry;
    ++files;
  }
  // The four foreign files plus one raw and one PNG make six; a temporary left behind would raise
  // the count, and a foreign file renamed over a frame would lower it.
  EXPECT_EQ(files, std::size(others) + 2);
  for (const char* name : others)
    EXPECT_EQ(read_file(folder.path() / name), "another recorder's") << name;
  EXPECT_EQ(read_file(folder.path() / "frame-000042.raw").size(), raw_frame_bytes);
}

}  // namespace
}  // namespace record
