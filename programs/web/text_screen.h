// The 80 x 25 text screen that DOS leaves behind: what its console output writes after a mode 03h
// set, as a teletype does (line ends, tabs to every eighth column, wrapping at the right edge and
// scrolling at the bottom), for a page to show as the PC would.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace web {

constexpr int text_columns = 80;
constexpr int text_rows = 25;

class TextScreen {
 public:
  TextScreen();

  // Writes console text as the host's streams carry it: '\n' ends a line (DOS's CR LF).
  void write(std::string_view text);

  // The 25 rows of 80 characters, each row ending in '\n', as UTF-8 (code page 437 glyphs).
  std::string text() const;
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }

 private:
  void put(unsigned char c);
  void new_line();

  std::array<std::array<unsigned char, text_columns>, text_rows> cells_;
  int row_ = 0;
  int column_ = 0;
};

}  // namespace web
