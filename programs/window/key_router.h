// Which key events the window keeps for itself (fullscreen, screenshot, pause, single steps and
// seeks) and which go to the virtual keyboard, as the PC scan code bytes a real keyboard would
// send.
#pragma once

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <cstdint>
#include <set>
#include <vector>

namespace window {

// What a key the window keeps asks of it.
enum class HostKey {
  none,               // not the window's: the scan codes go to the demo
  toggle_fullscreen,  // F11, Alt+Enter
  screenshot,         // F12
  toggle_pause,       // Pause, P
  step,               // Right arrow, while paused: one retrace on
  step_back,          // Left arrow, while paused: one retrace back
  next_scene,         // Page Down
  previous_scene,     // Page Up
  start,              // Home: the demo's start
};

struct KeyAction {
  HostKey host = HostKey::none;
  std::vector<uint8_t> scan_codes;  // bytes for the keyboard controller, in order
};

class KeyRouter {
 public:
  // A key goes down (not a repeat); `modifiers` are SDL's modifier state at the time, `paused`
  // whether the demo's clock stands still (only then are the arrows the window's).
  KeyAction press(SDL_Scancode key, uint16_t modifiers, bool paused);
  // A held key repeats: holding an arrow while paused steps on and on (or back); other repeats
  // do nothing (the PC's keyboard would repeat too, but the demo only ever answers a press).
  KeyAction repeat(SDL_Scancode key, bool paused);
  // A key comes up. A key whose press the window kept has its release kept too.
  KeyAction release(SDL_Scancode key);

 private:
  std::set<SDL_Scancode> kept_;
};

}  // namespace window
