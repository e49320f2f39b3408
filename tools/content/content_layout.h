// What lives where under content/: the three palettes, the eleven pictures and the farewell text,
// with the colour indices that have fixed roles. The checker, the build and the sync read this.
#pragma once

#include <array>
#include <cstdint>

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

// The wave logo's colours, in list order, with their opening-palette values. They fade with the
// logo in the opening, so no other picture may use them.
struct ListedColour {
  int index;
  std::array<uint8_t, 3> rgb;
};
constexpr std::array<ListedColour, 8> listed_colours = {{
    {73, {51, 49, 0}},
    {39, {42, 10, 0}},
    {42, {31, 10, 0}},
    {46, {21, 0, 0}},
    {59, {63, 43, 0}},
    {60, {53, 32, 0}},
    {62, {42, 21, 0}},
    {72, {63, 54, 0}},
}};

// The jumping font's chrome colours: they differ per palette, so pictures never use them.
constexpr std::array<int, 6> jumping_font_colours = {132, 134, 155, 158, 246, 247};

bool is_listed_colour(int index);
bool is_jumping_font_colour(int index);
// Colours in which the three palettes may differ: 1-31, the listed and the jumping font's colours.
bool may_differ_between_palettes(int index);

// Rules a picture carries beyond the ones every picture follows.
enum class PictureKind { logo, curtain, television, channel, finale };

struct PictureRole {
  const char* source;  // under pictures/
  const char* built;   // the raw file the demo loads
  int width;
  int rows;
  PaletteId palette;
  PictureKind kind;
};

constexpr std::array<PictureRole, 11> picture_roles = {{
    {"velmarin-001-logo.png", "velmarin.001", 62, 55, PaletteId::opening, PictureKind::logo},
    {"velmarin-002-curtain.png", "velmarin.002", 320, 85, PaletteId::opening, PictureKind::curtain},
    {"velmarin-003-television.png", "velmarin.003", 320, 170, PaletteId::television,
     PictureKind::television},
    {"velmarin-004-channel.png", "velmarin.004", 158, 109, PaletteId::television,
     PictureKind::channel},
    {"velmarin-005-channel.png", "velmarin.005", 158, 109, PaletteId::television,
     PictureKind::channel},
    {"velmarin-006-channel.png", "velmarin.006", 158, 109, PaletteId::television,
     PictureKind::channel},
    {"velmarin-007-channel.png", "velmarin.007", 158, 109, PaletteId::television,
     PictureKind::channel},
    {"velmarin-008-channel.png", "velmarin.008", 158, 109, PaletteId::television,
     PictureKind::channel},
    {"velmarin-009-channel.png", "velmarin.009", 158, 109, PaletteId::television,
     PictureKind::channel},
    {"velmarin-010-finale-upper.png", "velmarin.010", 320, 100, PaletteId::finale,
     PictureKind::finale},
    {"velmarin-011-finale-lower.png", "velmarin.011", 320, 90, PaletteId::finale,
     PictureKind::finale},
}};

// The logo's blank side columns, wide enough that its ripple leaves no trail.
constexpr int logo_blank_left = 7;   // columns 0-6
constexpr int logo_blank_right = 7;  // columns 55-61

// The television set's screen window, where the channels and the typewriter appear: all glass.
constexpr int television_glass_colour = 29;
constexpr int television_window_x = 85, television_window_y = 38;
constexpr int television_window_width = 158, television_window_rows = 109;

constexpr const char* palettes_folder = "palettes";
constexpr const char* pictures_folder = "pictures";
constexpr const char* farewell_file = "farewell.txt";

}  // namespace content
