// The frame-capture build of VELMARIN.COM (VELCAPT.COM): at the retraces it was built with, it
// writes the screen and the DAC to files in the recorder's raw format, can put Escape in the BIOS
// key queue at a set retrace, and measures how long each frame's work takes. The demo cannot tell.
//
// It runs in one of two modes, chosen on its command line:
// - real time (no option): retraces are the VGA's, and the report counts those the demo missed;
// - virtual clock ("/V"): the capture answers the demo's status reads itself, a retrace beginning
//   at each wait, so the program runs as fast as the machine goes; it also writes every frame's
//   checksum and work ticks (retrace_log.h).
// "/K" beside either leaves the key queue to the keyboard: the capture puts no Escape in it.
// It watches the demo through program_watch.h.
#pragma once
