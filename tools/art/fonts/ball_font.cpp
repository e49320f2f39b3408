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

constexpr uint8_t glint = 6, rim = 31;
// The colour of each row of balls from the letter's top to its bottom, pale yellow down to a
// bright orange: one step warmer and darker a row, so the letter reads as gold lit from above,
// and even its bottom row stays bright against the black sky.
constexpr uint8_t body_ramp[ball_letter_rows] = {12, 11, 10, 9, 8};

// One ball, lit from the upper left and the same in every ball: the glint on top, the lit face
// in the row's colour and its upper left corner a step darker where it rounds away, the right
// side and the foot in the shadowed rim, the lower right corner left blank. Balls side by side or
// one above the other meet rim to face, so each stays a ball; diagonal neighbours meet rim to rim
// or at a blank corner, so a stroke's balls never run together into a block.
enum Shade : uint8_t { blank, glint_shade, body, rounding, rim_shade };
constexpr Shade ball[ball_size][ball_size] = {
    {rounding, glint_shade, rim_shade},
    {body, body, rim_shade},
    {rim_shade, rim_shade, blank},
};

// The ball's pixel (x, y) in a ball of the given row.
uint8_t ball_pixel(int ball_row, int x, int y) {
  switch (ball[y][x]) {
    case blank:
      return 0;
    case glint_shade:
      return glint;
    case body:
      return body_ramp[ball_row];
    case rounding:
      return ball_row + 1 < ball_letter_rows ? body_ramp[ball_row + 1] : rim;
    case rim_shade:
      return rim;
  }
  return 0;
}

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

void draw_ball(SheetCell* cell, int left, int top, int ball_row) {
  for (int y = 0; y < ball_size; ++y) {
    for (int x = 0; x < ball_size; ++x) {
      cell->at(left + x, top + y) = ball_pixel(ball_row, x, y);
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
      draw_ball(cell, place_column(place), grid_top + row * ball_size, row);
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
  rules.colours = [](char) { return IndexSet{glint, 8, 9, 10, 11, 12, rim}; };
  require_cell_rules(sheet, ball_layout, rules);
  return sheet;
}

}  // namespace art
