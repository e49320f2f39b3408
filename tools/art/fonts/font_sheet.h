// A font as it is kept: its drawn glyphs side by side in one row of cells, in the font's order,
// and the rules every cell keeps (blank margins, the colours each glyph may use), checked before
// a sheet is written so that the build never meets one that breaks them.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "tools/art/common/colour_sets.h"
#include "tools/art/common/picture_output.h"

namespace art {

struct SheetLayout {
  std::string_view glyphs;  // in sheet order
  int cell_width = 0, cell_rows = 0;

  int width() const { return static_cast<int>(glyphs.size()) * cell_width; }
  int rows() const { return cell_rows; }
};

// One glyph's cell inside the sheet, addressed in the cell's own coordinates.
class SheetCell {
 public:
  SheetCell(IndexedPicture* sheet, int left, int width, int rows)
      : sheet_(sheet), left_(left), width_(width), rows_(rows) {}
  int width() const { return width_; }
  int rows() const { return rows_; }
  uint8_t& at(int x, int y) { return sheet_->at(left_ + x, y); }
  uint8_t at(int x, int y) const { return sheet_->at(left_ + x, y); }

 private:
  IndexedPicture* sheet_;
  int left_, width_, rows_;
};

// A sheet of the layout's size, all of the blank colour.
IndexedPicture blank_sheet(const SheetLayout& layout, uint8_t blank);
SheetCell sheet_cell(IndexedPicture* sheet, const SheetLayout& layout, size_t glyph);

struct CellRules {
  uint8_t blank = 0;
  std::vector<int> blank_rows, blank_columns;
  // The colours a glyph may use besides the blank one.
  std::function<IndexSet(char glyph)> colours;
};

// Throws std::runtime_error naming the first glyph, pixel and rule broken.
void require_cell_rules(const IndexedPicture& sheet, const SheetLayout& layout,
                        const CellRules& rules);

}  // namespace art
