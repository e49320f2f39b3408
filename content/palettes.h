// The three palettes the demo carries, built from content/palettes/*.pal. They share one base and
// differ only in colours 1-31, the listed colours and the jumping font's colours.
#pragma once

#include <stdint.h>

#include "video/palette.h"

extern const Palette opening_palette;
extern const Palette television_palette;
extern const Palette finale_palette;

// The television palette's key colour: glyph pixels of it leave the screen as it is, and the
// set's window is all of it when no channel shows.
constexpr uint8_t key_colour = 29;
