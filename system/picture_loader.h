// Loading the raw picture files into DOS memory blocks of their own, before the mode set.
#pragma once

#include <stdint.h>

#include "pc/picture.h"

// Reads the whole file `name` into a newly allocated block and returns it. `bytes_shown` is what
// its scene reads from it: a shorter file, or one too large for a 16-bit paragraph count, is
// refused, and so is one whose reads find more or fewer bytes than its size said. No read goes
// past the block. On any failure the program ends at once with return code 1.
Picture load_picture(const char* name, uint32_t bytes_shown);
