// The tables that shape motion, built from content/tables/*.txt: the wave logo's sideways
// offsets and the jumping letters' bounce rows, each followed by its 0 end mark.
#pragma once

#include <stdint.h>

constexpr unsigned wave_entries = 910;
constexpr unsigned bounce_entries = 65;

extern const uint16_t wave_table[wave_entries + 1];
extern const uint8_t bounce_table[bounce_entries + 1];
