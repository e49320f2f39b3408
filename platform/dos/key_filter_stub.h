// What the keyboard interrupt entry (key_filter_entry.S) shares with the C++ side.
#pragma once

#include "pc/platform.h"

extern "C" {
// The entry itself; only its address is used.
void velmarin_key_filter_stub();
// Set by chain_interrupt() during key_filter(); the entry clears the flag and jumps to the target.
extern volatile FarAddress velmarin_chain_target;
extern volatile uint8_t velmarin_chain_pending;
}
