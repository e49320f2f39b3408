// The frame-capture build of VELMARIN.COM: at the retraces it was built with, it writes the
// screen and the DAC to files in the recorder's raw format, can put Escape in the BIOS key queue
// at a set retrace, and measures how long each frame's work takes. The demo cannot tell.
#pragma once

#include <stdint.h>

// Sees every read of the input status register (3DAh) the demo makes, with its value.
void capture_status_read(uint8_t status);
// Writes the timing report; runs as the program exits.
void capture_finish(uint8_t return_code);
