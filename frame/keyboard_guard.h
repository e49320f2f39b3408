// The keyboard guard: a filter on the keyboard interrupt that lets only Escape presses reach the
// BIOS key queue, and the windows in which the keyboard line is open.
#pragma once

#include "frame/platform.h"

// Masks the keyboard line, then swaps the key filter into interrupt vector 9. Once, at start-up.
void guard_keyboard();
// Runs on every keyboard interrupt: Escape pressed goes on to the BIOS, anything else is dropped.
void key_filter();
// Unmasks the keyboard line for one retrace wait, so that held-back key events come in.
void key_window();
// Takes a waiting key, if any; Escape ends the demo.
void poll_escape();
void mask_keyboard_line();
void unmask_keyboard_line();
// Puts interrupt vector 9 back as it was before guard_keyboard.
void restore_keyboard_vector();
