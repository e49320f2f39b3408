// Which key events are the player's (the key table of programs/frontend/key_map.h: pause, seeks,
// steps, fullscreen, screenshot, look) and which go to the virtual keyboard, as the PC scan code
// bytes a real keyboard would send. A key of the table never reaches the demo, press or release,
// whatever it does at the moment; Escape and every key outside the table do.
#pragma once

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "programs/frontend/key_map.h"

namespace window {

struct KeyAction {
  std::optional<frontend::ActionName> action;  // the player's key's action, if any
  std::vector<uint8_t> scan_codes;             // bytes for the keyboard controller, in order
};

// The browser's KeyboardEvent.code for an SDL scancode (a USB keyboard usage), or "".
std::string_view key_code_of(SDL_Scancode key);

class KeyRouter {
 public:
  // A key goes down (not a repeat); `modifiers` are SDL's modifier state at the time.
  KeyAction press(SDL_Scancode key, uint16_t modifiers);
  // A held key repeats: the seeks and the retrace steps go on (see repeats_while_held); other
  // repeats do nothing (the PC's keyboard would repeat too, but the demo only answers a press).
  KeyAction repeat(SDL_Scancode key);
  // A key comes up. A key whose press the window kept has its release kept too.
  KeyAction release(SDL_Scancode key);

 private:
  std::map<SDL_Scancode, frontend::ActionName> kept_;
};

}  // namespace window
