// The picture rules: each broken by one change to an otherwise valid picture of its kind.
#include "tools/content/picture_rules.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using content::PictureKind;
using content::PictureRole;
using png_io::IndexedImage;

// Makes a valid picture for each case, changes it and expects check_picture to report the matching
// problem, or none if the picture was left alone. role_of finds the table row for a kind,
// grey_palette defines colours up to the last one of the role's palette, and valid_picture takes
// its size from the role and its PLTE from that same palette. The change runs on the finished
// picture, so size, pixels and PLTE agree until then.
const PictureRole& role_of(PictureKind kind) {
  for (const PictureRole& role : content::picture_roles) {
    if (role.kind == kind) {
      return role;
    }
  }
  throw std::logic_error("no such picture kind");
}

content::PaletteSource grey_palette(int last) {
  content::PaletteSource palette;
  for (int i = 0; i <= last; ++i) {
    // i / 4 keeps the channel values within 0-63 for indices up to 255. Entries past `last` stay
    // undefined, which the cases with colours 251 and 252 rely on.
    const auto v = static_cast<uint8_t>(i / 4);
    palette.colours[i] = {v, v, v};
    palette.defined[i] = true;
  }
  return palette;
}

// A picture of `kind` that keeps every rule, its PLTE taken from `palette`.
IndexedImage valid_picture(PictureKind kind, const content::PaletteSource& palette) {
  const PictureRole& role = role_of(kind);
  IndexedImage image;
  image.width = role.width;
  image.height = role.rows;
  // The logo starts blank because it may hold only 0 and the listed colours; the other kinds get
  // 100, an ordinary colour that none of their rules objects to.
  image.pixels.assign(static_cast<size_t>(role.width) * role.rows,
                      kind == PictureKind::logo ? 0 : 100);
  if (kind == PictureKind::logo) {
    image.pixels[20 * role.width + 7] = 73;  // the first column past the blank ones
    // Column 54 is the last before the blank columns 55-61, so this pixel and the previous one
    // test both borders from the inside.
    image.pixels[21 * role.width + 54] = 39;
  }
  if (kind == PictureKind::television) {
    // Rows 38-146 and 158 columns from 85, so 85-242, are the screen window, 109 rows high: the
    // size of a channel picture.
    for (int y = 38; y <= 146; ++y) {
      std::fill_n(image.pixels.begin() + y * role.width + 85, 158, 29);
    }
    image.pixels[37 * role.width + 85] = 251;  // just outside the window, and 251 is defined here
  }
  for (int i = 0; i < 256; ++i) {
    const auto entry = content::plte_entry(palette, i);
    std::copy(entry.begin(), entry.end(), image.palette.begin() + i * 3);
  }
  return image;
}

void put(IndexedImage* image, int x, int y, int colour) {
  image->pixels[static_cast<size_t>(y) * image->width + x] = static_cast<uint8_t>(colour);
}

struct PictureCase {
  std::string name;
  PictureKind kind;
  std::function<void(IndexedImage*)> change;
  std::string what;  // empty: no problem expected
};

TEST(PictureRulesTest, EachRuleCatchesItsBreak) {
  const std::vector<PictureCase> cases = {
      {"valid logo", PictureKind::logo, [](IndexedImage*) {}, ""},
      {"valid curtain", PictureKind::curtain, [](IndexedImage*) {}, ""},
      {"valid television", PictureKind::television, [](IndexedImage*) {}, ""},
      {"valid channel", PictureKind::channel, [](IndexedImage*) {}, ""},
      {"valid finale", PictureKind::finale, [](IndexedImage*) {}, ""},
      {"one row short", PictureKind::channel,
       [](IndexedImage* i) {
         // The pixel count shrinks with the height, so the case tests the picture's size and not a
         // mismatch between the two.
         i->height -= 1;
         i->pixels.resize(static_cast<size_t>(i->width) * i->height);
       },
       "is 158 x 108 pixels, must be 158 x 109"},
      {"colour the palette lacks", PictureKind::curtain, [](IndexedImage* i) { put(i, 3, 4, 251); },
       "uses colours 251 above 250, which opening.pal does not define (1 pixel, first at (3, 4))"},
      {"colour above the television's 251", PictureKind::channel,
       [](IndexedImage* i) { put(i, 0, 0, 252); }, "uses colours 252 above 251"},
      {"listed colour outside the logo", PictureKind::finale,
       [](IndexedImage* i) {
         // The first pixel is found row by row: (5, 1) comes before (2, 2), though its column is
         // larger.
         put(i, 5, 1, 46);
         put(i, 2, 2, 60);
       },
       "uses colours 46, 60 that are listed colours, reserved for the logo (2 pixels, first at "
       "(5, 1))"},
      {"jumping font colour", PictureKind::television, [](IndexedImage* i) { put(i, 0, 0, 155); },
       "uses colours 155 that are the jumping font's colours"},
      {"logo with another colour", PictureKind::logo, [](IndexedImage* i) { put(i, 30, 30, 100); },
       "uses colours 100 besides 0 and the listed colours"},
      {"logo left border", PictureKind::logo, [](IndexedImage* i) { put(i, 6, 54, 72); },
       "columns 0-6 must be all colour 0 (1 pixel, first at (6, 54) of other colours)"},
      {"logo right border", PictureKind::logo, [](IndexedImage* i) { put(i, 55, 0, 72); },
       "columns 55-61 must be all colour 0"},
      {"television glass", PictureKind::television, [](IndexedImage* i) { put(i, 242, 146, 5); },
       "the screen window (columns 85-242, rows 38-146) must be all colour 29 (1 pixel, first at "
       "(242, 146)"},
      {"television glass at its top left", PictureKind::television,
       [](IndexedImage* i) { put(i, 85, 38, 28); }, "first at (85, 38)"},
      {"plte off at a used colour", PictureKind::channel,
       [](IndexedImage* i) { i->palette[100 * 3 + 2] ^= 1; },
       "PLTE differs from television.pal at used colours 100"},
  };
  for (const PictureCase& c : cases) {
    const PictureRole& role = role_of(c.kind);
    // The palette ends where the role's palette ends: at 250 for the curtain, so 251 is undefined
    // there, but at 251 for the channel, where 252 is the first one too high.
    const content::PaletteSource palette =
        grey_palette(content::palette_role(role.palette).last_colour);
    IndexedImage image = valid_picture(c.kind, palette);
    c.change(&image);
    const content::Problems problems = content::check_picture(role, image, &palette, "pic.png");
    if (c.what.empty()) {
      // The streamed text is evaluated only on failure, when problems[0] exists.
      EXPECT_TRUE(problems.empty()) << c.name << ": " << content::problem_line(problems[0]);
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.name << ": " << content::problem_line(problems[0]);
    EXPECT_EQ(problems[0].where, "pic.png");
    EXPECT_NE(problems[0].what.find(c.what), std::string::npos)
        << c.name << ": " << problems[0].what;
  }
}

TEST(PictureRulesTest, PlteOfUnusedColoursAndWithoutAPaletteIsNotCompared) {
  const PictureRole& role = role_of(PictureKind::finale);
  const content::PaletteSource palette = grey_palette(250);
  IndexedImage image = valid_picture(PictureKind::finale, palette);
  // The finale is filled with 100 alone, so 101 is unused and this edit goes unreported. It stays
  // in place for the checks below, where the edit to 100 adds the one problem and a null palette
  // then accepts both.
  image.palette[101 * 3] ^= 1;
  EXPECT_TRUE(content::check_picture(role, image, &palette, "p").empty());
  image.palette[100 * 3] ^= 1;
  EXPECT_EQ(content::check_picture(role, image, &palette, "p").size(), 1u);
  EXPECT_TRUE(content::check_picture(role, image, nullptr, "p").empty());
}

TEST(PictureRulesTest, PlteEntriesScaleTheDacAndBlackenUndefinedColours) {
  content::PaletteSource palette;
  // DAC values of 0-63 must stretch to 0-255: multiplying by four would give 252 for 63 and 128
  // for 32, not the 255 and 130 expected below.
  palette.colours[1] = {63, 32, 1};
  palette.defined[1] = true;
  palette.colours[2] = {63, 63, 63};  // not defined
  EXPECT_EQ(content::plte_entry(palette, 1), (std::array<uint8_t, 3>{255, 130, 4}));
  EXPECT_EQ(content::plte_entry(palette, 2), (std::array<uint8_t, 3>{0, 0, 0}));
}

}  // namespace
