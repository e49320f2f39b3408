#include "tools/art/fonts/ball_font.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/art/fonts/ball_letters.h"

namespace art {

namespace {

// Balls two pixels wide and two rows tall (nearly round on the 4:3 screen) sit on a grid of
// 5 x 7 places: columns 3-12 and rows 0-13 of the cell. Columns 0 and 14 stay blank, as the
// letter moves a column a frame and its column 14 wipes its last image.
constexpr int grid_left = 3, grid_top = 0, ball_size = 2;

constexpr uint8_t highlight = 6, shadow = 31;
// One ball, row by row: the glint where the light strikes, amber on the two sides it grazes,
// the shadow turned away from it.
constexpr uint8_t ball[ball_size][ball_size] = {{highlight, 11}, {10, shadow}};

const BallLetter& pattern_of(char c) {
  for (const auto& letter : ball_letters()) {
    if (letter.code == c) {
      return letter;
    }
  }
  throw std::runtime_error(std::string("no ball pattern for '") + c + "'");
}

}  // namespace

IndexedPicture render_ball_font(const ArtPalette& /*palette*/) {
  IndexedPicture sheet = blank_sheet(ball_layout, 0);
  for (size_t g = 0; g < ball_layout.glyphs.size(); ++g) {
    const BallLetter& letter = pattern_of(ball_layout.glyphs[g]);
    SheetCell cell = sheet_cell(&sheet, ball_layout, g);
    for (int row = 0; row < 7; ++row) {
      const std::string_view places = letter.rows[static_cast<size_t>(row)];
      if (places.size() != 5) {
        throw std::runtime_error(std::string("ball letter '") + letter.code +
                                 "' has a row not five places wide");
      }
      for (int col = 0; col < 5; ++col) {
        if (places[static_cast<size_t>(col)] != '#') {
          continue;
        }
        for (int y = 0; y < ball_size; ++y) {
          for (int x = 0; x < ball_size; ++x) {
            cell.at(grid_left + col * ball_size + x, grid_top + row * ball_size + y) = ball[y][x];
          }
        }
      }
    }
  }
  CellRules rules;
  rules.blank = 0;
  rules.blank_columns = {0, 14};
  rules.colours = [](char) { return IndexSet{highlight, 8, 9, 10, 11, 12, shadow}; };
  require_cell_rules(sheet, ball_layout, rules);
  return sheet;
}

}  // namespace art
