// The handles of the eleven picture files, which the run order keeps for the scenes. Their names,
// sizes and positions are in frame/pc_layout.h.
#pragma once

#include <stdint.h>

#include "frame/pc_layout.h"
#include "frame/picture.h"

// Position N - 1 holds file "velmarin.00N".
extern Picture pictures[picture_count];

// Loads all eleven, in the order 002, 001, 003 ... 011; a failure ends the program.
void load_pictures();
