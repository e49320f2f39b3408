// The font sheet rules: each broken by one change to an otherwise valid sheet of its font.
#include "tools/content/font_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "font_fixture.h"
#include "tools/content/picture_rules.h"

namespace {

using content::FontId;
using content::FontRole;
using png_io::IndexedImage;

// Checks the font sheet rules by damaging a valid sheet and reading the problems that come back.
// One grey palette feeds both the fixture that builds a sheet and the checker that compares its
// PLTE, so the two agree until a case changes the sheet. Each table row holds a font, a change and
// a piece of the expected text; the loop builds a fresh sheet, applies the change, runs the
// checker and searches the joined messages. A second test passes no palette, which drops the PLTE
// comparison but keeps the pixel rules.
content::PaletteSource grey_palette() {
  content::PaletteSource palette;
  // Four neighbouring colours share a grey: colour 46 becomes (11, 11, 11) and 251 becomes (62,
  // 62, 62). The shades may repeat because the pixel rules go by colour index.
  for (int i = 0; i <= 251; ++i) {
    const auto v = static_cast<uint8_t>(i / 4);
    palette.colours[i] = {v, v, v};
    palette.defined[i] = true;
  }
  return palette;
}

// Counts from 0 in the order of the role's glyph list. The code must be in that list, since find
// gives npos for one that is not and the result is used unchecked.
size_t glyph_index(const FontRole& role, char code) {
  return role.glyphs.find(code);
}

struct FontCase {
  std::string name;
  FontId font;
  // Takes the role as well as the sheet, because finding a glyph by its character and walking over
  // its area both need the font's layout.
  std::function<void(const FontRole&, IndexedImage*)> change;
  std::string what;  // a part of the expected problem; empty: none expected
};

// x and y count from the glyph's own top left corner, the same coordinates that the problem texts
// give as "in the glyph".
void put(const FontRole& role, IndexedImage* sheet, char code, int x, int y, int colour) {
  content_test::put_glyph_pixel(role, sheet, glyph_index(role, code), x, y, colour);
}

TEST(FontRulesTest, EachRuleCatchesItsBreak) {
  // The expected texts number glyphs from 1 but sheet columns from 0: 'Q' of the jumping font has
  // index 16, so it is glyph 17 and covers columns 16 * 25 = 400 to 424.
  const std::vector<FontCase> cases = {
      {"valid jumping", FontId::jumping, [](const FontRole&, IndexedImage*) {}, ""},
      {"valid writer", FontId::writer, [](const FontRole&, IndexedImage*) {}, ""},
      {"valid television", FontId::television, [](const FontRole&, IndexedImage*) {}, ""},
      {"valid ball", FontId::ball, [](const FontRole&, IndexedImage*) {}, ""},
      {"a glyph short", FontId::ball,
       [](const FontRole&, IndexedImage* s) {
         // Takes off the width of one ball glyph, 375 - 15 = 360. The pixel count has to follow,
         // so that the sheet is consistent in itself and only its size is wrong for the font.
         s->width -= 15;
         s->pixels.resize(static_cast<size_t>(s->width) * s->height);
       },
       "is 360 x 15 pixels, must be 375 x 15 (25 glyphs of 15 x 15 side by side)"},
      {"a row too many", FontId::television,
       [](const FontRole&, IndexedImage* s) {
         // The added row is filled with 29, the colour the television font's blank margin must
         // have.
         s->height += 1;
         s->pixels.resize(static_cast<size_t>(s->width) * s->height, 29);
       },
       "is 372 x 7 pixels, must be 372 x 6"},
      {"a colour above 247", FontId::writer,
       [](const FontRole& r, IndexedImage* s) { put(r, s, 'C', 5, 5, 250); },
       "glyph 3 ('C', sheet columns 40-59) uses colours 250, above 247 (1 pixel, first at (5, 5) "
       "in the glyph)"},
      {"a letter colour in the full stop", FontId::jumping,
       [](const FontRole& r, IndexedImage* s) { put(r, s, '.', 4, 4, 132); },
       "glyph 27 ('.', sheet columns 650-674) uses colours 132; a full stop of jumping.png may "
       "use only 0, 10"},
      {"the full stop's colour in a letter", FontId::jumping,
       [](const FontRole& r, IndexedImage* s) { put(r, s, 'Q', 4, 4, 10); },
       "glyph 17 ('Q', sheet columns 400-424) uses colours 10; a letter of jumping.png may use "
       "only 0, 132, 134, 155, 158, 246-247"},
      {"a writer colour between the ramps", FontId::writer,
       [](const FontRole& r, IndexedImage* s) {
         // Colours 30 and 31 fall in the gap between the allowed 24-29 and 32-46. Two neighbouring
         // colours also show that the text joins them into a range and counts both pixels.
         put(r, s, 'Z', 4, 4, 30);
         put(r, s, 'Z', 5, 4, 31);
       },
       "uses colours 30-31; a letter of writer.png may use only 0, 24-29, 32-46 (2 pixels"},
      {"a digit colour in a television letter", FontId::television,
       [](const FontRole& r, IndexedImage* s) { put(r, s, 'K', 1, 1, 99); },
       "glyph 11 ('K', sheet columns 60-65) uses colours 99; a letter of television.png"},
      {"a letter colour in a television digit sign", FontId::television,
       [](const FontRole& r, IndexedImage* s) { put(r, s, '=', 0, 0, 13); }, "('=', sheet columns"},
      {"a letter colour in the apostrophe", FontId::television,
       [](const FontRole& r, IndexedImage* s) { put(r, s, '\'', 0, 0, 2); },
       "(code 39, sheet columns 330-335) uses colours 2; a letter of television.png"},
      {"a lower-case letter in the upper-case colour", FontId::television,
       [](const FontRole& r, IndexedImage* s) { put(r, s, 'u', 2, 2, 4); },
       "uses colours 4; a lower-case letter of television.png may use only 20, 29"},
      {"a ball colour that is not background", FontId::ball,
       [](const FontRole& r, IndexedImage* s) { put(r, s, 'B', 7, 7, 7); },
       "may use only 0, 6, 8-12, 31"},
      {"ink on the jumping font's top rows", FontId::jumping,
       [](const FontRole& r, IndexedImage* s) { put(r, s, 'A', 10, 2, 132); },
       "glyph 1 ('A', sheet columns 0-24): its blank margin (rows 0-2, 15-17 and columns 23-24) "
       "must be all colour 0 (1 pixel, first at (10, 2) in the glyph of other colours)"},
      {"ink on the jumping font's right columns", FontId::jumping,
       [](const FontRole& r, IndexedImage* s) { put(r, s, 'Z', 23, 9, 132); }, "first at (23, 9)"},
      {"ink in the jumping font's trail column", FontId::jumping,
       [](const FontRole& r, IndexedImage* s) {
         // Colour 158 is allowed in a jumping letter, so only the place is wrong. Rows 6 to 9 give
         // the 4 pixels, the first at (22, 6); column 22 has a rule of its own beside the margin
         // columns 23-24.
         for (int y = 6; y <= 9; ++y) {
           put(r, s, 'W', 22, y, 158);
         }
       },
       "glyph 23 ('W', sheet columns 550-574): column 22 must be all colour 0, or the scroller "
       "leaves a trail of it at the screen's left edge (4 pixels, first at (22, 6) in the glyph "
       "of other colours)"},
      {"ink on the writer's left columns", FontId::writer,
       [](const FontRole& r, IndexedImage* s) { put(r, s, 'M', 1, 9, 24); },
       "its blank margin (row 0 and columns 0-1, 19)"},
      {"no key colour in a television glyph's last column", FontId::television,
       [](const FontRole& r, IndexedImage* s) { put(r, s, '7', 5, 3, 2); },
       "('7', sheet columns 198-203): its blank margin (column 5) must be all colour 29"},
      {"ink on a ball glyph's right column", FontId::ball,
       [](const FontRole& r, IndexedImage* s) { put(r, s, 'Y', 14, 0, 8); },
       "its blank margin (columns 0, 14) must be all colour 0"},
      {"an empty glyph", FontId::ball,
       [](const FontRole& r, IndexedImage* s) {
         // Blanks the whole glyph with colour 0, which is allowed both in the ball font and in its
         // margin, so what remains to report is that nothing is drawn.
         for (int y = 0; y < r.rows; ++y) {
           for (int x = 0; x < r.width; ++x) {
             put(r, s, 'W', x, y, 0);
           }
         }
       },
       "glyph 23 ('W', sheet columns 330-344) is empty, all colour 0"},
      {"a stale PLTE", FontId::writer,
       [](const FontRole&, IndexedImage* s) { s->palette[46 * 3 + 1] ^= 1; },
       "PLTE differs from opening.pal at used colours 46"},
      {"a stale PLTE at an unused colour is fine", FontId::writer,
       [](const FontRole&, IndexedImage* s) { s->palette[200 * 3] ^= 1; }, ""},
  };
  // Also the reference for the two PLTE cases. An entry takes three bytes, so 46 * 3 + 1 is the
  // green of colour 46, which the writer sheet uses; flipping its lowest bit is enough to be
  // reported. The same flip at colour 200, which the sheet does not use, is accepted.
  const content::PaletteSource palette = grey_palette();
  for (const FontCase& c : cases) {
    const FontRole& role = content::font_role(c.font);
    // Built anew for each case, so that one change cannot carry over into the next.
    IndexedImage sheet = content_test::valid_font_sheet(role, palette);
    c.change(role, &sheet);
    const content::Problems problems = content::check_font_sheet(role, sheet, &palette, "f.png");
    std::string all;
    for (const content::Problem& problem : problems) {
      EXPECT_EQ(problem.where, "f.png");
      all += problem.what + "\n";
    }
    // A valid case must give no problem at all, while a broken one needs its text somewhere in the
    // list and may bring further problems with it.
    if (c.what.empty()) {
      EXPECT_TRUE(problems.empty()) << c.name << ":\n" << all;
    } else {
      EXPECT_NE(all.find(c.what), std::string::npos)
          << c.name << ": expected\n  " << c.what << "\nin\n"
          << all;
    }
  }
}

TEST(FontRulesTest, WithoutItsPaletteTheSheetIsCheckedButNotItsPlte) {
  const FontRole& role = content::font_role(FontId::ball);
  IndexedImage sheet = content_test::valid_font_sheet(role, grey_palette());
  // Makes every PLTE byte 7, which would not match the grey palette; with a null palette the
  // checker must let it pass.
  sheet.palette.fill(7);
  EXPECT_TRUE(content::check_font_sheet(role, sheet, nullptr, "f.png").empty());
  // Colour 8 is allowed in the ball font, but column 0 is margin and must stay 0. That gives
  // exactly one problem and shows the pixel rules still run.
  content_test::put_glyph_pixel(role, &sheet, 0, 0, 0, 8);
  EXPECT_EQ(content::check_font_sheet(role, sheet, nullptr, "f.png").size(), 1u);
}

}  // namespace
