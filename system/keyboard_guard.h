// The keyboard guard: a filter on the keyboard interrupt that lets only Escape presses reach the
// BIOS key queue (key_filter, which the platform runs: run/demo.h), and the windows in which the
// keyboard line is open.
#pragma once

#include "pc/platform.h"

// Masks the keyboard line, then swaps the key filter into interrupt vector 9. Once, at start-up.
void guard_keyboard();
// Unmasks the keyboard line for one retrace wait, so that held-back key events come in.
void key_window();
void mask_keyboard_line();
void unmask_keyboard_line();
// Puts interrupt vector 9 back as it was before guard_keyboard.
void restore_keyboard_vector();
