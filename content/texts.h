// The four texts with their control codes, built from content/texts/*.txt. Each reader knows its
// own codes; every other byte indexes the reader's font.
#pragma once

#include <stdint.h>

constexpr unsigned scroll_text_size = 1109;      // 1108 bytes and the terminating 0
constexpr unsigned writer_text_size = 436;       // four segments, no terminator
constexpr unsigned television_text_size = 2536;  // 2535 bytes and the terminating 0
constexpr unsigned ball_text_size = 360;         // 359 bytes and the terminating 0

extern const uint8_t scroll_text[scroll_text_size];
extern const uint8_t writer_text[writer_text_size];
extern const uint8_t television_text[television_text_size];
extern const uint8_t ball_text[ball_text_size];
