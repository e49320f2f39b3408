#include "tools/art/fonts/ball_font.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/art/fonts/ball_letters.h"

namespace art {

namespace {

// Balls three pixels wide and three rows tall on a grid of 4 x 5 places three pixels apart:
// columns 1-12 and rows 0-14 of the cell. Columns 0, 13 and 14 stay blank; column 14 must, as the
// letter moves a column a frame and its column 14 wipes its last image.
constexpr int ball_size = 3, grid_left = 1, grid_top = 0;

constexpr uint8_t glint = 6, shadow = 31;
// One ball, lit from the upper left: the glint in the middle, the body brightest on the lit side,
// a dark rim turning away into the shadow at the lower right. The corners are darker than the
// edges, so the ball reads round.
constexpr uint8_t ball[ball_size][ball_size] = {
    {10, 11, 9},
    {12, glint, 8},
    {9, 8, shadow},
};

// Pixel column of a half-place: the grid's columns 3 pixels apart, half-places between them.
constexpr int place_column(int place) {
  return grid_left + (place * ball_size) / 2;
}

const BallLetter& pattern_of(char c) {
  for (const auto& letter : ball_letters()) {
    if (letter.code == c) {
      return letter;
    }
  }
  throw std::runtime_error(std::string("no ball pattern for '") + c + "'");
}

void draw_ball(SheetCell* cell, int left, int top) {
  for (int y = 0; y < ball_size; ++y) {
    for (int x = 0; x < ball_size; ++x) {
      cell->at(left + x, top + y) = ball[y][x];
    }
  }
}

// Draws the letter's balls into the cell; throws std::runtime_error for a malformed pattern.
void draw_ball_letter(const BallLetter& letter, SheetCell* cell) {
  for (int row = 0; row < ball_letter_rows; ++row) {
    const std::string_view places = letter.rows[static_cast<size_t>(row)];
    if (places.size() != ball_letter_places) {
      throw std::runtime_error(std::string("ball letter '") + letter.code + "' has a row not " +
                               std::to_string(ball_letter_places) + " places wide");
    }
    for (int place = 0; place < ball_letter_places; ++place) {
      const char mark = places[static_cast<size_t>(place)];
      if (mark != '#' && mark != '.') {
        throw std::runtime_error(std::string("ball letter '") + letter.code +
                                 "' has a place that is neither '#' nor '.'");
      }
      if (mark != '#') {
        continue;
      }
      if (place > 0 && places[static_cast<size_t>(place) - 1] == '#') {
        throw std::runtime_error(std::string("ball letter '") + letter.code +
                                 "' has two balls on neighbouring places, which would overlap");
      }
      draw_ball(cell, place_column(place), grid_top + row * ball_size);
    }
  }
}

}  // namespace

IndexedPicture render_ball_font(const ArtPalette& /*palette*/) {
  IndexedPicture sheet = blank_sheet(ball_layout, 0);
  for (size_t g = 0; g < ball_layout.glyphs.size(); ++g) {
    SheetCell cell = sheet_cell(&sheet, ball_layout, g);
    draw_ball_letter(pattern_of(ball_layout.glyphs[g]), &cell);
  }
  CellRules rules;
  rules.blank = 0;
  rules.blank_columns = {0, 14};
  rules.colours = [](char) { return IndexSet{glint, 8, 9, 10, 11, 12, shadow}; };
  require_cell_rules(sheet, ball_layout, rules);
  return sheet;
}

}  // namespace art
