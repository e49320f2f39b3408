// The finale's interlaced slide-in: a picture's even rows push in from the left, its odd rows from
// the right, in separate runs, 2 pixels a pass until they cover the full width.
#pragma once

#include <stdint.h>

#include "pc/picture.h"

// A run is 161 passes, n = 0, 2, ..., 320, each drawing every moved row with width n.
constexpr uint16_t slide_passes = 161;
// The pace: one retrace wait before every second pass, the same on every machine. On a PC of the
// time the copying alone set it: a 50-row run moves 1.29 MB, 8000 bytes a pass on average, and an
// ISA VGA card took byte writes at about 1.1 MB/s, some 16000 bytes a retrace, so about 80 frames.
constexpr uint16_t slide_passes_per_retrace = 2;

// The last n bytes of picture rows 0, 2, ..., 2 * (rows - 1) to screen rows first_row,
// first_row + 2, ..., columns 0 ... n - 1.
void slide_from_left(Picture picture, uint16_t first_row, uint16_t rows);
// The first n bytes of picture rows 1, 3, ..., 2 * rows - 1 to screen rows first_row,
// first_row + 2, ..., columns 320 - n ... 319.
void slide_from_right(Picture picture, uint16_t first_row, uint16_t rows);
// The four runs that bring the upper picture onto screen rows 0-99 and the lower one onto rows
// 100-189. Rows 190-199 are not touched.
void slide_in_finale_pictures();
