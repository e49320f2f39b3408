// The way out, taken at the end of the run and on every Escape that quits.
#include "system/way_out.h"

#include "content/farewell_text.h"
#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "system/keyboard_guard.h"

static constexpr uint8_t ascii_escape = 27;

// Declared for the hosts in run/demo.h, the entry header above the core, which nothing in the
// core includes.
[[noreturn]] void quit_demo() {
  trace_state("quit");
  unmask_keyboard_line();
  restore_keyboard_vector();
  bios_set_mode(video_mode_text);  // clears the text screen for the farewell
  dos_print(farewell_text);
  dos_exit(0);
}

void poll_escape() {
  if (!bios_key_waiting())
    return;
  if (bios_read_key() == ascii_escape)
    quit_demo();
}
