// The four texts with their control codes, built from content/texts/*.txt. Each reader knows its
// own codes (below); every other byte indexes the reader's font. The content build writes each
// text's size (in bytes, the terminating 0 included) beside its bytes.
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

// The codes each reader acts on, which the content checker holds the texts to as well.
// The scroll text, read by the jumping scroller: the writer types its next segment at a cue.
constexpr uint8_t scroll_text_end = 0;
constexpr uint8_t scroll_writer_cue = 1;
// The writer text: a 0 (and the end of the bytes) starts it again; down and up go to the start of
// the next or the last line, half moves half a cell right; fold and mirror hold the page, then wipe
// it; end ends the segment.
constexpr uint8_t writer_restart = 0;
constexpr uint8_t writer_fold = 1;
constexpr uint8_t writer_mirror = 2;
constexpr uint8_t writer_end = 5;
constexpr uint8_t writer_half = 6;
constexpr uint8_t writer_up = 9;
constexpr uint8_t writer_down = 13;
// The television text, read by the television's typewriter.
constexpr uint8_t typewriter_text_end = 0;
constexpr uint8_t typewriter_channel_command = 1;  // its argument byte follows
constexpr uint8_t typewriter_line_break = 13;
// The ball text.
constexpr uint8_t ball_text_end = 0;
