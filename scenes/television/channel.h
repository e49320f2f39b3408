// The set's channels: six pictures and the blank screen, shown in the television window.
#pragma once

#include <stdint.h>

// Channels 2-7 copy their picture (file velmarin.004 ... .009) into the window and hold it for 50
// retraces; any other channel fills the window with the blank colour 29 at once.
void change_channel(uint8_t channel);
