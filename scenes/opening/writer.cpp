// The writer's reader of writer_text: control codes move the position, pause, wipe or end the
// segment; every other byte is typed in the writer font, whose blank margins (row 0, columns 0, 1
// and 19) keep letters on the 20-pixel grid apart, so a space erases a whole cell.
#include "scenes/opening/writer.h"

#include "content/fonts.h"
#include "content/texts.h"
#include "scenes/opening/wipes.h"
#include "system/keyboard_guard.h"
#include "system/pacing.h"
#include "system/way_out.h"
#include "video/blitters.h"

constexpr WriterState writer_start = {0, writer_home_x, writer_home_y};
WriterState writer = writer_start;

static constexpr int16_t cell_width = 20;
static constexpr int16_t line_height = 20;
static constexpr uint16_t pause_frames = 100;

// Three frames a character; the keyboard line opens in the last one.
static void type_character(uint8_t code) {
  blit_opaque(*writer_font.glyphs[code], static_cast<uint16_t>(writer.x),
              static_cast<uint16_t>(writer.y));
  writer.x += cell_width;
  wait_retrace();
  wait_retrace();
  key_window();
  poll_escape();
}

// The page stands still before its wipe; no key is looked at.
static void hold_page() {
  for (uint16_t frame = 0; frame < pause_frames; ++frame)
    wait_retrace();
}

// The next byte; past the last one, as at a 0 byte, the text starts again from its first.
static uint8_t next_byte() {
  if (writer.cursor >= writer_text_size)
    writer.cursor = 0;
  return writer_text[writer.cursor++];
}

void writer_run() {
  for (;;) {
    uint8_t code = next_byte();
    switch (code) {
      case writer_restart:
        writer.cursor = 0;
        break;
      case writer_down:
        writer.x = writer_home_x;
        writer.y += line_height;
        break;
      case writer_up:
        writer.y -= line_height;
        writer.x = writer_home_x;
        break;
      case writer_half:
        writer.x += cell_width / 2;
        break;
      case writer_fold:
        hold_page();
        fold_wipe();
        break;
      case writer_mirror:
        hold_page();
        mirror_wipe();
        break;
      case writer_end:
        return;
      default:
        type_character(code);
        break;
    }
  }
}
