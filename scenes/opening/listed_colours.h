// The wave logo's eight colours, which fade on their own while the rest of the opening stays lit.
// The fade writes them from the last to the first.
#pragma once

#include <stdint.h>

constexpr uint8_t listed_colour_count = 8;
constexpr uint8_t listed_colours[listed_colour_count] = {73, 39, 42, 46, 59, 60, 62, 72};
