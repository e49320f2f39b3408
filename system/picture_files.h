// The handles of the eleven picture files, which the run order keeps for the scenes. Their names,
// sizes and positions are in content/pictures.h.
#pragma once

#include <stdint.h>

#include "content/pictures.h"
#include "pc/picture.h"

// Position N - 1 holds file "velmarin.00N".
extern Picture pictures[picture_count];

// Loads all eleven, in the order 002, 001, 003 ... 011; a failure ends the program.
void load_pictures();
