// Xlib calls its I/O error handler when the connection breaks and does not let the program go on
// talking to X afterwards, so the handler ends the process there (the demo's run cannot unwind
// through Xlib's C frames). SDL_Quit would only block on the dead connection.
#include "programs/window/display_loss.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "programs/frontend/demo_run.h"

namespace window {
namespace {

const char* program_name = "velmarin";

int on_connection_lost(Display*) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: lost the connection to the display\n", program_name);
  std::fflush(stderr);
  _exit(frontend::exit_display_lost);
}

}  // namespace

void exit_when_display_lost(const char* program) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0)
    return;
  program_name = program;
  XSetIOErrorHandler(on_connection_lost);
}

}  // namespace window
