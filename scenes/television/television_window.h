// The set's screen window, where the channels and the typewriter appear: a channel picture's size,
// at (85, 38) in the television picture.
#pragma once

#include <stdint.h>

#include "content/pictures.h"

constexpr uint16_t television_window_x = 85;
constexpr uint16_t television_window_y = 38;
constexpr uint16_t television_window_width = channel_picture_width;
constexpr uint16_t television_window_rows = channel_picture_rows;
