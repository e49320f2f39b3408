// A picture file held in memory: raw 8-bit palette indices, row after row, no header. The demo
// keeps it by the segment of its DOS memory block and reads it through the platform.
#pragma once

#include <stdint.h>

struct Picture {
  uint16_t segment;
};
