// The way out by Escape, which the scroller, the writer and the television typewriter take.
// quit_demo itself, the one way out, is published to the hosts in run/demo.h.
#pragma once

// Takes a waiting key, if any; Escape ends the demo.
void poll_escape();
