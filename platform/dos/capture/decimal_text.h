// Numbers as decimal text for the capture build's file names and report, without a library.
#pragma once

#include <stdint.h>

// Writes `value` as exactly `width` digits (zero-padded, the highest ones dropped if it has
// more), or as many digits as it needs when width is 0. Adds no terminator; returns the count.
inline int write_decimal(uint32_t value, char* out, int width = 0) {
  char reversed[10];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (count < 10 && (width != 0 ? count < width : value != 0));
  for (int i = 0; i < count; ++i)
    out[i] = reversed[count - 1 - i];
  return count;
}
