// The three palettes the demo carries, built from content/palettes/*.pal. They share one base and
// differ only in colours 1-31, the listed colours and the jumping font's colours.
#pragma once

#include "video/palette.h"

extern const Palette opening_palette;
extern const Palette television_palette;
extern const Palette finale_palette;
