// The event pump, run from the machine's idle hook.
#include "programs/window/window_events.h"

#include <SDL2/SDL.h>

#include "frame/way_out.h"

namespace window {
namespace {

bool lost_contents(const SDL_WindowEvent& event) {
  return event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

}  // namespace

void WindowEvents::pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT && !quitting_) {
      // The farewell text and the return code come out as after any other end of the demo.
      quitting_ = true;
      actions_.closing();
      quit_demo();
    } else if (event.type == SDL_KEYDOWN && event.key.repeat) {
      apply(keys_.repeat(event.key.keysym.scancode));
    } else if (event.type == SDL_KEYDOWN) {
      apply(keys_.press(event.key.keysym.scancode, event.key.keysym.mod));
    } else if (event.type == SDL_KEYUP) {
      apply(keys_.release(event.key.keysym.scancode));
    } else if (event.type == SDL_WINDOWEVENT && lost_contents(event.window)) {
      actions_.redraw();
    }
  }
}

void WindowEvents::apply(const KeyAction& action) {
  if (action.action)
    actions_.player_key(*action.action);
  for (uint8_t code : action.scan_codes)
    actions_.key_event(code);
}

}  // namespace window
