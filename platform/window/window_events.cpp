// The event pump, run from the machine's idle hook.
#include "platform/window/window_events.h"

#include <SDL2/SDL.h>

#include "frame/way_out.h"

namespace window {

void WindowEvents::pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT && !quitting_) {
      // The farewell text and the return code come out as after any other end of the demo.
      quitting_ = true;
      quit_demo();
    } else if (event.type == SDL_KEYDOWN && !event.key.repeat) {
      apply(keys_.press(event.key.keysym.scancode, event.key.keysym.mod));
    } else if (event.type == SDL_KEYUP) {
      apply(keys_.release(event.key.keysym.scancode));
    }
  }
}

void WindowEvents::apply(const KeyAction& action) {
  if (action.toggle_fullscreen)
    display_.toggle_fullscreen();
  for (uint8_t code : action.scan_codes)
    pc_.key_event(code);
}

}  // namespace window
