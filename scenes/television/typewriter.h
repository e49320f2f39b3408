// The television's small typewriter: where it stands in its text and where its next character
// goes. It types on the set's screen, changes the channel on command and paces itself.
#pragma once

#include <stdint.h>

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
