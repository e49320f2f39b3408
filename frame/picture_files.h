// The eleven picture files beside the program and the handles the run order keeps for the scenes.
#pragma once

#include <stdint.h>

#include "frame/picture.h"

constexpr uint8_t picture_count = 11;

// Positions in `pictures`: file "velmarin.00N" is pictures[N - 1].
constexpr uint8_t logo_picture = 0;           // 62 x 55
constexpr uint8_t curtain_picture = 1;        // 320 x 85
constexpr uint8_t television_picture = 2;     // 320 x 170
constexpr uint8_t first_channel_picture = 3;  // six of 158 x 109, channels 2-7
constexpr uint8_t finale_upper_picture = 9;   // 320 x 100
constexpr uint8_t finale_lower_picture = 10;  // 320 x 90

extern Picture pictures[picture_count];

// Loads all eleven, in the order 002, 001, 003 ... 011; a failure ends the program.
void load_pictures();
