// The generated font source: each drawn glyph's record holds its sheet pixels row by row, the
// blank glyph is all blank colour, and every table entry points where the font's codes say.
#include "tools/content/font_data_source.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "font_fixture.h"

namespace {

using content::FontRole;

struct GlyphRecord {
  std::vector<int> numbers;  // rows, width, then the pixels
};

std::vector<int> numbers_in(const std::string& text) {
  std::vector<int> numbers;
  const std::regex number("[0-9]+");
  for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it) {
    numbers.push_back(std::stoi(it->str()));
  }
  return numbers;
}

// Every `[static] const Glyph NAME = {...}};` record, comments dropped.
std::map<std::string, GlyphRecord> glyph_records(const std::string& source) {
  std::map<std::string, GlyphRecord> records;
  const std::regex record(R"((?:static )?const Glyph (\w+) = \{[^\n]*\n([^}]*)\}\};)");
  for (std::sregex_iterator it(source.begin(), source.end(), record), end; it != end; ++it) {
    records[(*it)[1]] = {numbers_in((*it)[2])};
  }
  return records;
}

// The glyph names of a FontTable, in code order.
std::vector<std::string> table_entries(const std::string& source, const std::string& symbol) {
  const size_t start = source.find("> " + symbol + " = {{");
  const size_t stop = source.find("}};", start);
  const std::string table = source.substr(start, stop - start);
  std::vector<std::string> entries;
  const std::regex entry(R"(&(\w+),  // (\d+))");
  for (std::sregex_iterator it(table.begin(), table.end(), entry), end; it != end; ++it) {
    EXPECT_EQ(std::stoi((*it)[2]), static_cast<int>(entries.size()));
    entries.push_back((*it)[1]);
  }
  return entries;
}

TEST(FontDataSourceTest, GlyphsAndTablesFollowTheSheets) {
  content::PaletteSource palette;
  palette.defined.fill(true);
  std::array<png_io::IndexedImage, 4> sheets;
  std::array<const png_io::IndexedImage*, 4> pointers{};
  for (size_t f = 0; f < sheets.size(); ++f) {
    const FontRole& role = content::font_roles()[f];
    sheets[f] = content_test::valid_font_sheet(role, palette);
    // A different pixel in every glyph, so that a glyph put at the wrong code shows.
    for (size_t g = 0; g < role.glyphs.size(); ++g) {
      content_test::put_glyph_pixel(role, &sheets[f], g, static_cast<int>(g % 3) + 2, 3,
                                    content::glyph_kind(role, role.glyphs[g]).colours.back());
    }
    pointers[f] = &sheets[f];
  }
  const std::string source = content::font_data_source(pointers);
  EXPECT_NE(source.find("#include \"content/fonts.h\""), std::string::npos);
  const auto records = glyph_records(source);

  for (size_t f = 0; f < sheets.size(); ++f) {
    const FontRole& role = content::font_roles()[f];
    const std::vector<std::string> entries = table_entries(source, role.symbol);
    ASSERT_EQ(entries.size(), static_cast<size_t>(role.codes)) << role.symbol;
    for (int code = 0; code < role.codes; ++code) {
      const auto record = records.find(entries[code]);
      ASSERT_NE(record, records.end()) << entries[code];
      const std::vector<int>& numbers = record->second.numbers;
      ASSERT_EQ(numbers.size(), 2u + static_cast<size_t>(role.width) * role.rows);
      EXPECT_EQ(numbers[0], role.rows);
      EXPECT_EQ(numbers[1], role.width);
      const size_t glyph = role.glyphs.find(static_cast<char>(code));
      for (int y = 0; y < role.rows; ++y) {
        for (int x = 0; x < role.width; ++x) {
          const int expected = glyph == std::string_view::npos
                                   ? role.blank_colour
                                   : sheets[f].pixels[y * sheets[f].width + glyph * role.width + x];
          ASSERT_EQ(numbers[2 + y * role.width + x], expected)
              << role.symbol << " code " << code << " at (" << x << ", " << y << ")";
        }
      }
    }
    EXPECT_EQ(entries[' '], entries[0]) << "the space is the blank glyph";
    EXPECT_NE(entries['A'], entries[0]);
  }
  EXPECT_EQ(table_entries(source, "ball_font")['X'], table_entries(source, "ball_font")[0]);
  EXPECT_NE(table_entries(source, "television_font")[117],
            table_entries(source, "television_font")[0]);
  EXPECT_EQ(table_entries(source, "television_font")[116],
            table_entries(source, "television_font")[0]);
  // 4 blank glyphs and every drawn one, each defined once.
  EXPECT_EQ(records.size(), 4u + 27 + 26 + 62 + 25);
}

}  // namespace
