// The typewriter's record and its one step: character, line break or channel command. The keyboard
// line is closed only during a character's third retrace wait, so from the first character on it
// stays open, through the picture pauses and after the text ends.
#include "scenes/television/typewriter.h"

#include "content/fonts.h"
#include "content/palettes.h"
#include "pc/pc_layout.h"
#include "scenes/television/channel.h"
#include "scenes/television/television_window.h"
#include "system/keyboard_guard.h"
#include "system/pacing.h"
#include "system/way_out.h"
#include "video/blitters.h"

// Typing starts 5 columns and 2 rows inside the set's screen.
constexpr TypewriterState typewriter_start = {0, television_window_x + 5, television_window_y + 2};
TypewriterState typewriter = typewriter_start;

static void type_character(uint8_t code) {
  blit_keyed(*television_font.glyphs[code], typewriter.x, typewriter.y, key_colour);
  typewriter.x += typewriter_character_advance;
  wait_retrace();
  wait_retrace();
  mask_keyboard_line();
  wait_retrace();
  unmask_keyboard_line();
  poll_escape();
}

bool typewriter_step(const uint8_t* text) {
  uint8_t code = text[typewriter.cursor];
  if (code == typewriter_text_end)
    return false;
  ++typewriter.cursor;
  if (code == typewriter_line_break) {
    typewriter.x = typewriter_start.x;
    typewriter.y += typewriter_line_advance;
  } else if (code == typewriter_channel_command) {
    uint8_t argument = text[typewriter.cursor];  // whatever its value, 0 included
    ++typewriter.cursor;
    change_channel(argument);
    typewriter.x = typewriter_start.x;
    typewriter.y = typewriter_start.y;
  } else {
    type_character(code);
  }
  return true;
}
