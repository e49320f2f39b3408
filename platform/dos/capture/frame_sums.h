// A checksum of one frame as the recorder's raw dump holds it: the 64000 screen bytes, then the
// 768 DAC values, read as 16,192 little-endian 32-bit words w[0..]. `plain` is the sum of the
// words and `running` the sum of the plain sum after each word, both modulo 2^32, so a changed
// byte shows in the first and a moved one in the second.
#pragma once

#include <stdint.h>

#include "pc/pc_layout.h"

struct FrameSums {
  uint32_t plain;
  uint32_t running;
};

// The screen at A000:0000 as it stands, followed by `dac` (dac_values bytes in near memory).
FrameSums frame_sums(const uint8_t* dac);
