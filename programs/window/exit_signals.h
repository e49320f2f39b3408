// The signals the window answers, caught from the program's first line so that none of them
// finds its default action while the display, the map of the run or the renderer is being set up:
// SIGINT, SIGTERM and SIGHUP end the demo as closing the window does (the farewell, the saved
// place); SIGUSR1 asks for the timing report so far (scripts/soak). A signal ignored when the
// program started (nohup's SIGHUP) stays ignored.
#pragma once

namespace window {

// Installs the handlers; before anything slow in main.
void catch_signals();

// Whether an ending signal has come.
bool end_asked();

// From the event pump's side: once an ending signal has come, puts one quit event in SDL's queue,
// so that the demo ends as when the window is closed.
void forward_end_signal();

// Whether SIGUSR1 has come since the last call.
bool take_report_request();

}  // namespace window
