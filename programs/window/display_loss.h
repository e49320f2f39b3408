// Losing the display during the run (the X server goes away): a one-line message and its own
// exit code, instead of Xlib's report and exit code 1, which belongs to a picture that cannot be
// loaded.
#pragma once

namespace window {

// Installs the handler when SDL runs on X11; call once SDL's video is initialised.
void exit_when_display_lost(const char* program);

}  // namespace window
