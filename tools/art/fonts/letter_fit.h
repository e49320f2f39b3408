// Setting a face's letter into a font's cell: the capitals all one height, standing on one
// baseline, each centred in the columns the font may draw in and narrowed if it would not fit.
#pragma once

#include "tools/art/fonts/outline_raster.h"

namespace art {

struct LetterBox {
  int left, right;            // the columns ink may use, inclusive
  int top, bottom;            // the capitals' top and bottom row, inclusive
  int lowest;                 // the last row ink may use (tails of Q and J), at or below bottom
  double stretch;             // the em's width over its height: above 1 for broader letters
  double bolder_x, bolder_y;  // pixels of extra stroke weight
  int least_width = 0;        // narrower letters are widened to span this many columns
};

// A cell-sized coverage map (cell_width x cell_rows, left = top = 0) holding the letter.
Coverage fit_letter(const OutlineFace& face, char c, int cell_width, int cell_rows,
                    const LetterBox& box);

}  // namespace art
