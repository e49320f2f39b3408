// The rules each picture must keep: its size, the colours its palette defines and the ones
// reserved for others, the blank borders and windows the scenes rely on, and a PLTE that shows
// the picture in the colours of the palette it is shown with.
#pragma once

#include <string>

#include "files/indexed_png.h"
#include "tools/content/content_layout.h"
#include "tools/content/palette_source.h"
#include "tools/content/problem.h"

namespace content {

// `palette` is the palette the picture is shown with, or null when it failed to read (the PLTE
// is then not compared). Problems are reported against `where`, the picture's file.
Problems check_picture(const PictureRole& role, const png_io::IndexedImage& image,
                       const PaletteSource* palette, const std::string& where);

// The picture's PLTE entry for a palette colour: 6-bit channels scaled to 8 bits, black where
// the palette leaves the colour undefined.
std::array<uint8_t, 3> plte_entry(const PaletteSource& palette, int index);

// Reports, against `where`, every colour the image uses whose PLTE entry differs from `palette`.
void check_plte(const png_io::IndexedImage& image, PaletteId palette_id,
                const PaletteSource& palette, const std::string& where, Problems* problems);

}  // namespace content
