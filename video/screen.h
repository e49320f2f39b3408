// The mode 13h screen: 320 x 200 bytes, pixel (x, y) at offset y * 320 + x, shown as written.
// Nothing is clipped: a row that runs past column 319 goes on at the start of the next row.
#pragma once

#include <stdint.h>

#include "pc/pc_layout.h"
#include "pc/picture.h"

// Copies rows x width bytes, packed in the picture from source_offset, to screen rows 320 apart.
void copy_rows(Picture picture, uint16_t source_offset, uint16_t destination_offset, uint16_t width,
               uint16_t rows);
// Fills rows x width screen bytes from destination_offset with one colour.
void fill_rect(uint16_t destination_offset, uint16_t width, uint16_t rows, uint8_t colour);
// The whole screen to colour 0.
void clear_screen();
