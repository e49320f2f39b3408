// The television's small typewriter: where it stands in its text and where its next character
// goes. It types on the set's screen, changes the channel on command and paces itself.
#pragma once

#include <stdint.h>

#include "content/texts.h"  // the television text's codes
// A character's step to the right (the glyphs' full width; column 5 is the gap) and a line's step
// down (one empty row between lines); a character costs this many retraces.
constexpr uint16_t typewriter_character_advance = 6;
constexpr uint16_t typewriter_line_advance = 7;
constexpr uint16_t typewriter_character_frames = 3;

struct TypewriterState {
  uint16_t cursor;  // index of the next byte of the text
  uint16_t x;       // screen column of the next character's left edge
  uint16_t y;       // screen row of the next character's top edge
};

extern const TypewriterState typewriter_start;
extern TypewriterState typewriter;

// Takes the byte of `text` at the cursor and acts on it: a character costs three retraces and
// polls for Escape, a line break none, a channel command none or a picture's 50. Returns false,
// with the cursor left on it, at the text's terminating 0.
bool typewriter_step(const uint8_t* text);
