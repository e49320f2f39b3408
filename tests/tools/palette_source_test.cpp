// The palette source reader: ramp arithmetic, includes and overrides, and errors that name the
// file and line.
#include "tools/content/palette_source.h"

#include <gtest/gtest.h>

#include "content_fixture.h"

namespace {

using content_test::TemporaryDirectory;
using content_test::write_text;

// Calls the palette reader from outside: ramp_channel gets bare numbers, while read_palette_source
// gets real files written to a temporary folder, after which the palette or the error string is
// compared. The include test lets both files set the same indices, so the result shows which
// statement came last. The malformed sources share one folder in which p.pal is rewritten for each
// case, so the files it includes are written before the loop starts.
struct RampCase {
  int a, b, i;
  std::vector<int> stops;
  int expected;
};

TEST(PaletteSourceTest, RampChannelSpreadsStopsAndRoundsHalfUp) {
  // The position along the stops is (i - a) * (stops - 1) / (b - a). Index 1 of 0-4 over {63, 0}
  // gives 0.25, so 63 - 15.75 = 47.25; index 1 of 0-3 over four stops gives exactly 1, so the
  // second stop comes out unblended.
  const std::vector<RampCase> cases = {
      {0, 63, 0, {0, 63}, 0},          {0, 63, 17, {0, 63}, 17},
      {0, 63, 63, {0, 63}, 63},         // the last index takes the last stop
      {10, 12, 11, {0, 1}, 1},          // 0.5 rounds up
      {10, 13, 11, {0, 1}, 0},          // 1/3 rounds down
      {10, 13, 12, {0, 1}, 1},          // 2/3 rounds up
      {10, 12, 11, {1, 0}, 1},          // falling: 0.5 rounds up, not towards the lower stop
      {0, 4, 1, {63, 0}, 47},           // 47.25
      {0, 4, 3, {63, 0}, 16},           // 15.75
      {0, 10, 5, {0, 40, 20}, 40},      // exactly on the middle stop
      {0, 10, 7, {0, 40, 20}, 32},      // t = 1.4 in the second segment: 40 - 8
      {0, 10, 3, {0, 40, 20}, 24},      // t = 0.6: 24
      {0, 10, 10, {0, 40, 20}, 20},     // last index, last stop
      {100, 101, 101, {5, 9, 63}, 63},  // two colours, three stops: the last takes the last
      {100, 101, 100, {5, 9, 63}, 5},  {0, 3, 1, {0, 7, 14, 21}, 7},  // one colour per stop
  };
  for (const RampCase& c : cases) {
    EXPECT_EQ(content::ramp_channel(c.a, c.b, c.i, c.stops), c.expected)
        << "ramp " << c.a << "-" << c.b << " at " << c.i;
  }
}

TEST(PaletteSourceTest, ReadsColoursRampsAndRecordsWhatIsDefined) {
  TemporaryDirectory folder;
  write_text(folder.path() / "p.pal",
             "# a comment line\n"
             "\n"
             "ramp 10 12  0 0 0  63 2 61   # trailing comment\r\n"
             "\tcolour 200 1 2 3\n");
  content::PaletteSource palette;
  std::string error;
  ASSERT_TRUE(content::read_palette_source(folder.path() / "p.pal", &palette, &error)) << error;
  using Rgb = std::array<uint8_t, 3>;
  EXPECT_EQ(palette.colours[10], (Rgb{0, 0, 0}));
  EXPECT_EQ(palette.colours[11], (Rgb{32, 1, 31}));  // 31.5 -> 32, 1.0, 30.5 -> 31
  EXPECT_EQ(palette.colours[12], (Rgb{63, 2, 61}));
  EXPECT_EQ(palette.colours[200], (Rgb{1, 2, 3}));
  // Walking the whole table catches a stray mark as well as a missing one. Index 11, which the
  // source never names, counts as defined because the ramp passes through it.
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(palette.defined[i], i == 10 || i == 11 || i == 12 || i == 200) << i;
  }
}

TEST(PaletteSourceTest, IncludesReadInPlaceAndLaterStatementsWin) {
  TemporaryDirectory folder;
  // The ramp gives 0, 21, 42, 63, so it claims index 1, which top.pal sets before the include, and
  // index 2, which top.pal sets after it.
  write_text(folder.path() / "shared/base.pal", "ramp 0 3  0 0 0  63 63 63\ncolour 5 9 9 9\n");
  write_text(folder.path() / "top.pal",
             "colour 1 50 50 50\n"  // overridden by the include below
             "include shared/base.pal\n"
             "colour 2 7 7 7\n");  // overrides the include
  content::PaletteSource palette;
  std::string error;
  ASSERT_TRUE(content::read_palette_source(folder.path() / "top.pal", &palette, &error)) << error;
  using Rgb = std::array<uint8_t, 3>;
  EXPECT_EQ(palette.colours[1], (Rgb{21, 21, 21}));
  EXPECT_EQ(palette.colours[2], (Rgb{7, 7, 7}));
  EXPECT_EQ(palette.colours[3], (Rgb{63, 63, 63}));
  EXPECT_EQ(palette.colours[5], (Rgb{9, 9, 9}));
}

TEST(PaletteSourceTest, TheSameFileMayBeIncludedTwiceWithoutACycle) {
  TemporaryDirectory folder;
  write_text(folder.path() / "base.pal", "colour 1 1 1 1\n");
  // The first include has ended when the second begins, so a cycle check has to look at the files
  // still being read, not at those seen before.
  write_text(folder.path() / "top.pal", "include base.pal\ninclude ./base.pal\n");
  content::PaletteSource palette;
  std::string error;
  EXPECT_TRUE(content::read_palette_source(folder.path() / "top.pal", &palette, &error)) << error;
}

struct ErrorCase {
  std::string text;
  std::string where;  // file:line the message starts with
  std::string what;
};

TEST(PaletteSourceTest, ErrorsNameFileAndLine) {
  // The value of twenty nines does not fit in 64 bits, so the reader has to report it as out of
  // range rather than let it wrap.
  const std::vector<ErrorCase> cases = {
      {"# fine\n\nshade 1 2 3 4\n", "p.pal:3", "unknown statement 'shade'"},
      {"colour 1 2 3\n", "p.pal:1", "colour takes 4 numbers"},
      {"colour 1 2 3 4 5\n", "p.pal:1", "colour takes 4 numbers"},
      {"colour\n", "p.pal:1", "colour takes 4 numbers"},
      {"colour 256 0 0 0\n", "p.pal:1", "colour index 256 is out of range 0-255"},
      {"colour 1 0 64 0\n", "p.pal:1", "channel value 64 is out of range 0-63"},
      {"colour 1 0 -1 0\n", "p.pal:1", "channel value -1 is out of range 0-63"},
      {"colour 1 0 99999999999999999999 0\n", "p.pal:1", "out of range"},
      {"colour 1 0 x 0\n", "p.pal:1", "'x' is not a number"},
      {"colour 1 0 2.5 0\n", "p.pal:1", "'2.5' is not a number"},
      {"\nramp 1 5 0 0 0\n", "p.pal:2", "ramp takes two indices and two or more stops"},
      {"ramp 1 5 0 0 0 1 1\n", "p.pal:1", "ramp takes two indices"},
      {"ramp 5 5 0 0 0 1 1 1\n", "p.pal:1", "the first index must be below the second"},
      {"ramp 6 5 0 0 0 1 1 1\n", "p.pal:1", "the first index must be below the second"},
      {"ramp 1 300 0 0 0 1 1 1\n", "p.pal:1", "colour index 300 is out of range"},
      {"ramp 1 5 0 0 0 1 70 1\n", "p.pal:1", "channel value 70 is out of range"},
      {"include\n", "p.pal:1", "include takes one file name"},
      {"include a.pal b.pal\n", "p.pal:1", "include takes one file name"},
      {"colour 1 0 0 0\ninclude missing.pal\n", "p.pal:2", "cannot include"},
      {"include p.pal\n", "p.pal:1", "include cycle"},
      {"include loop-a.pal\n", "loop-b.pal:2", "include cycle"},
      {"include broken.pal\n", "broken.pal:1", "unknown statement 'oops'"},
  };
  TemporaryDirectory folder;
  write_text(folder.path() / "loop-a.pal", "include loop-b.pal\n");
  write_text(folder.path() / "loop-b.pal", "colour 1 1 1 1\ninclude loop-a.pal\n");
  write_text(folder.path() / "broken.pal", "oops\n");
  for (const ErrorCase& c : cases) {
    write_text(folder.path() / "p.pal", c.text);
    content::PaletteSource palette;
    // A mark set beforehand: a failed read has to leave the caller's palette as it was, even when
    // an earlier line was good, as in the missing.pal case.
    palette.colours[7] = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(content::read_palette_source(folder.path() / "p.pal", &palette, &error)) << c.text;
    // rfind from position 0 can match only at the start, so this tests a prefix. The closing colon
    // and space keep p.pal:1 from matching p.pal:10.
    EXPECT_EQ(error.rfind((folder.path() / c.where).string() + ": ", 0), 0u)
        << c.text << " gave " << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << c.text << " gave " << error;
    EXPECT_EQ(palette.colours[7], (std::array<uint8_t, 3>{1, 2, 3})) << "output changed on failure";
  }
}

TEST(PaletteSourceTest, UnreadableTopFilesAreErrors) {
  TemporaryDirectory folder;
  std::filesystem::create_directory(folder.path() / "dir.pal");
  // 2 << 20 is 2,097,152 bytes. As one long comment the content breaks no statement rule, which
  // leaves the size as the reason to refuse it.
  write_text(folder.path() / "huge.pal", std::string(2 << 20, '#'));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"missing.pal", "no such file"},
      {"dir.pal", "not a regular file"},
      {"huge.pal", "too large"},
  };
  for (const auto& [name, what] : cases) {
    content::PaletteSource palette;
    std::string error;
    EXPECT_FALSE(content::read_palette_source(folder.path() / name, &palette, &error));
    // The tail is cut from the message itself, so equality holds only when the expected words
    // directly follow the path and a colon. No line number stands between them, since the file as
    // a whole is at fault.
    EXPECT_EQ(error, (folder.path() / name).string() + ": " + error.substr(error.find(what)))
        << error;
  }
}

}  // namespace
