// Which key events the window keeps for itself (F11 and Alt+Enter: fullscreen) and which go to
// the virtual keyboard, as the PC scan code bytes a real keyboard would send.
#pragma once

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <cstdint>
#include <set>
#include <vector>

namespace window {

struct KeyAction {
  bool toggle_fullscreen = false;
  std::vector<uint8_t> scan_codes;  // bytes for the keyboard controller, in order
};

class KeyRouter {
 public:
  // A key goes down (not a repeat); `modifiers` are SDL's modifier state at the time.
  KeyAction press(SDL_Scancode key, uint16_t modifiers);
  // A key comes up. A key whose press the window kept has its release kept too.
  KeyAction release(SDL_Scancode key);

 private:
  std::set<SDL_Scancode> kept_;
};

}  // namespace window
