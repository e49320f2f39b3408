// Key routing: the window's own keys, then scan codes with the E0h prefix for the enhanced keys.
#include "programs/window/key_router.h"

#include "platform/host/scan_codes.h"

namespace window {
namespace {

// SDL's scancodes are USB keyboard usages.
std::vector<uint8_t> scan_code_bytes(SDL_Scancode key, bool release) {
  return host::key_bytes(host::pc_key_of_usage(key), release);
}

// The arrows step while the demo stands still; otherwise they are the demo's like any key.
HostKey paused_step(SDL_Scancode key) {
  if (key == SDL_SCANCODE_RIGHT)
    return HostKey::step;
  if (key == SDL_SCANCODE_LEFT)
    return HostKey::step_back;
  return HostKey::none;
}

HostKey host_key(SDL_Scancode key, uint16_t modifiers, bool paused) {
  bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
  if (key == SDL_SCANCODE_F11 || (enter && (modifiers & KMOD_ALT)))
    return HostKey::toggle_fullscreen;
  if (key == SDL_SCANCODE_F12)
    return HostKey::screenshot;
  if (key == SDL_SCANCODE_PAUSE || key == SDL_SCANCODE_P)
    return HostKey::toggle_pause;
  if (key == SDL_SCANCODE_PAGEDOWN)
    return HostKey::next_scene;
  if (key == SDL_SCANCODE_PAGEUP)
    return HostKey::previous_scene;
  if (key == SDL_SCANCODE_HOME)
    return HostKey::start;
  if (paused)
    return paused_step(key);
  return HostKey::none;
}

}  // namespace

KeyAction KeyRouter::press(SDL_Scancode key, uint16_t modifiers, bool paused) {
  HostKey host = host_key(key, modifiers, paused);
  if (host != HostKey::none) {
    kept_.insert(key);
    return {host, {}};
  }
  return {HostKey::none, scan_code_bytes(key, false)};
}

KeyAction KeyRouter::repeat(SDL_Scancode key, bool paused) {
  if (!paused || !kept_.contains(key))
    return {};
  return {paused_step(key), {}};
}

KeyAction KeyRouter::release(SDL_Scancode key) {
  if (kept_.erase(key) != 0)
    return {};
  return {HostKey::none, scan_code_bytes(key, true)};
}

}  // namespace window
