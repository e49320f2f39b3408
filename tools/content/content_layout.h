// What lives where under content/: the three palettes, the eleven pictures and the farewell text,
// with the colour indices that have fixed roles. The checker, the build and the sync read this.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "content/palettes.h"
#include "content/pictures.h"
#include "pc/pc_layout.h"
#include "scenes/opening/listed_colours.h"
#include "scenes/television/television_window.h"

namespace content {

enum class PaletteId { opening, television, finale };

struct PaletteRole {
  PaletteId id;
  const char* file;    // under palettes/
  const char* symbol;  // the `const Palette` in content/palettes.h
  int last_colour;     // the palette defines exactly colours 0..last_colour
};

constexpr const char* base_palette_file = "base.pal";
constexpr std::array<PaletteRole, 3> palette_roles = {{
    {PaletteId::opening, "opening.pal", "opening_palette", 250},
    {PaletteId::television, "television.pal", "television_palette", 251},
    {PaletteId::finale, "finale.pal", "finale_palette", 250},
}};

const PaletteRole& palette_role(PaletteId id);

// The wave logo's colours, in the core's list order, with their opening-palette values. They fade
// with the logo in the opening, so no other picture may use them.
struct ListedColour {
  int index;
  std::array<uint8_t, 3> rgb;
};
constexpr std::array<ListedColour, listed_colour_count> listed_colours = {{
    {::listed_colours[0], {51, 49, 0}},
    {::listed_colours[1], {42, 10, 0}},
    {::listed_colours[2], {31, 10, 0}},
    {::listed_colours[3], {21, 0, 0}},
    {::listed_colours[4], {63, 43, 0}},
    {::listed_colours[5], {53, 32, 0}},
    {::listed_colours[6], {42, 21, 0}},
    {::listed_colours[7], {63, 54, 0}},
}};

// The jumping font's chrome colours: they differ per palette, so pictures never use them.
constexpr std::array<int, 6> jumping_font_colours = {132, 134, 155, 158, 246, 247};

bool is_listed_colour(int index);
bool is_jumping_font_colour(int index);
// Colours in which the three palettes may differ: 1-31, the listed and the jumping font's colours.
bool may_differ_between_palettes(int index);

// Rules a picture carries beyond the ones every picture follows.
enum class PictureKind { logo, curtain, television, channel, finale };

// What only the content tool knows of a picture file: its source and the palette it is shown
// with. Its name and size are the demo's (picture_files in content/pictures.h, same order).
struct PictureSource {
  const char* source;  // under pictures/
  PaletteId palette;
  PictureKind kind;
};

constexpr std::array<PictureSource, picture_count> picture_sources = {{
    {"velmarin-001-logo.png", PaletteId::opening, PictureKind::logo},
    {"velmarin-002-curtain.png", PaletteId::opening, PictureKind::curtain},
    {"velmarin-003-television.png", PaletteId::television, PictureKind::television},
    {"velmarin-004-channel.png", PaletteId::television, PictureKind::channel},
    {"velmarin-005-channel.png", PaletteId::television, PictureKind::channel},
    {"velmarin-006-channel.png", PaletteId::television, PictureKind::channel},
    {"velmarin-007-channel.png", PaletteId::television, PictureKind::channel},
    {"velmarin-008-channel.png", PaletteId::television, PictureKind::channel},
    {"velmarin-009-channel.png", PaletteId::television, PictureKind::channel},
    {"velmarin-010-finale-upper.png", PaletteId::finale, PictureKind::finale},
    {"velmarin-011-finale-lower.png", PaletteId::finale, PictureKind::finale},
}};

// One picture as the checker and the build see it: the demo's file facts and the source's.
struct PictureRole {
  const char* source;  // under pictures/
  const char* built;   // the raw file the demo loads
  int width;
  int rows;
  PaletteId palette;
  PictureKind kind;
};

constexpr std::array<PictureRole, picture_count> make_picture_roles() {
  std::array<PictureRole, picture_count> roles{};
  for (std::size_t i = 0; i < picture_count; ++i) {
    roles[i] = {picture_sources[i].source, picture_files[i].name,      picture_files[i].width,
                picture_files[i].rows,     picture_sources[i].palette, picture_sources[i].kind};
  }
  return roles;
}

constexpr std::array<PictureRole, picture_count> picture_roles = make_picture_roles();

// The wave's largest step between neighbouring entries: the logo's blank side columns must be as
// wide, so that its ripple leaves no trail.
constexpr int wave_largest_step = 7;
constexpr int logo_blank_left = wave_largest_step;   // columns 0-6
constexpr int logo_blank_right = wave_largest_step;  // columns 55-61

// The television set's screen window, where the channels and the typewriter appear: all glass,
// the key colour.
constexpr int television_glass_colour = key_colour;
constexpr int television_window_x = ::television_window_x;
constexpr int television_window_y = ::television_window_y;
constexpr int television_window_width = ::television_window_width;
constexpr int television_window_rows = ::television_window_rows;

constexpr const char* palettes_folder = "palettes";
constexpr const char* pictures_folder = "pictures";
constexpr const char* farewell_file = "farewell.txt";

}  // namespace content
