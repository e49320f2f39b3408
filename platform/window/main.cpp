// velmarin: the demo in a window. Retraces come from the real clock, 70.086 a second whatever the
// display's refresh; each one presents the screen. The window lives while the machine is in mode
// 13h; the farewell text goes to standard output.
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "platform/frontend/demo_run.h"
#include "platform/frontend/standard_streams.h"
#include "platform/host/real_clock.h"
#include "platform/host/virtual_pc.h"
#include "platform/window/window_display.h"
#include "platform/window/window_events.h"

namespace {

constexpr const char* program = "velmarin";

// Mode 13h opens the window (only then: a failed picture load never shows one); text mode,
// "text mode on the host", closes it.
void switch_display(window::WindowDisplay& display, uint8_t mode) {
  if (mode != 0x13) {
    display.close();
    return;
  }
  std::string error;
  if (!display.open(&error))
    throw frontend::RunStopped(frontend::exit_bad_usage, error);
}

// When presenting falls behind the clock, the machine reports the retraces missed one after
// another; only the newest is worth showing, or each late present would make the next one later.
void present_latest(window::WindowDisplay& display, host::VirtualPc& pc, uint64_t frame) {
  if (host::retraces_begun(pc.now()) > frame)
    return;
  display.present(pc.screen(), pc.dac());
}

int run_in_window() {
  window::WindowDisplay display;
  host::RealClock clock;
  host::VirtualPc pc(clock, ".", stdout, stderr);
  window::WindowEvents events(display, pc);
  pc.hooks.mode_set = [&display](uint8_t mode) { switch_display(display, mode); };
  pc.hooks.retrace_started = [&display, &pc](uint64_t frame) {
    present_latest(display, pc, frame);
  };
  pc.hooks.idle = [&events] { events.pump(); };
  return frontend::run_demo(pc, program);
}

// SDL falls back to drivers that show nothing when there is no display; those only on request.
bool init_video(std::string* error) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver != "offscreen" && driver != "dummy") || SDL_getenv("SDL_VIDEODRIVER"))
    return true;
  SDL_Quit();
  *error = "only SDL's " + driver + " driver is available (set SDL_VIDEODRIVER=" + driver +
           " to run unseen)";
  return false;
}

}  // namespace

int main() {
  frontend::ensure_standard_streams();
  std::string error;
  if (!init_video(&error)) {
    std::fprintf(stderr, "%s: no display: %s\n", program, error.c_str());
    return frontend::exit_bad_usage;
  }
  int exit_code = run_in_window();
  SDL_Quit();
  return exit_code;
}
