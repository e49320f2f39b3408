// The way out, taken at the end of the run and on every Escape that quits.
#include "frame/way_out.h"

#include "content/farewell_text.h"
#include "frame/keyboard_guard.h"
#include "frame/pc_layout.h"
#include "frame/platform.h"

void quit_demo() {
  trace_state("quit");
  unmask_keyboard_line();
  restore_keyboard_vector();
  bios_set_mode(video_mode_text);  // clears the text screen for the farewell
  dos_print(farewell_text);
  dos_exit(0);
}
