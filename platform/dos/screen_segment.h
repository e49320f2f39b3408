// Where mode 13h keeps its 64000 screen bytes on the PC.
#pragma once

#include <stdint.h>

constexpr uint16_t screen_segment = 0xa000;
constexpr uint16_t screen_bytes = 64000;
