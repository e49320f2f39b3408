// What a build of the DOS program may watch of the demo, as link-time pieces: VELMARIN.COM links
// unwatched.cpp, the frame-capture build links its own definitions instead.
#pragma once

#include <stdint.h>

// Every read of the input status register (3DAh) with the value the hardware gave; returns the
// value the demo sees.
uint8_t input_status_seen(uint8_t status);
// The program is about to end with `return_code`.
void program_ending(uint8_t return_code);
