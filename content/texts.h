// The four texts with their control codes, built from content/texts/*.txt. Each reader knows its
// own codes; every other byte indexes the reader's font. The content build writes each text's
// size (in bytes, the terminating 0 included) beside its bytes.
#pragma once

#include <stdint.h>

extern const unsigned scroll_text_size;      // terminated by 0
extern const unsigned writer_text_size;      // four segments, no terminator
extern const unsigned television_text_size;  // terminated by 0
extern const unsigned ball_text_size;        // terminated by 0

extern const uint8_t scroll_text[];
extern const uint8_t writer_text[];
extern const uint8_t television_text[];
extern const uint8_t ball_text[];
