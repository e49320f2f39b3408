// Key routing: fullscreen shortcuts, then scan codes with the E0h prefix for the enhanced keys.
#include "platform/window/key_router.h"

#include "platform/window/pc_scan_codes.h"

namespace window {
namespace {

// Turns key events into a fullscreen toggle or scan code bytes; press() notes the keys it keeps in
// kept_ so that release() can swallow their releases.
std::vector<uint8_t> scan_code_bytes(SDL_Scancode key, bool release) {
  PcScanCode code{};
  if (!pc_scan_code(key, &code))
    return {};
  // A make code of 0x1C is released as 0x9C; the prefix byte is the same both ways.
  uint8_t last = release ? code.make | release_bit : code.make;
  if (code.extended)
    return {extended_prefix, last};
  return {last};
}

bool is_fullscreen_shortcut(SDL_Scancode key, uint16_t modifiers) {
  bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
  return key == SDL_SCANCODE_F11 || (enter && (modifiers & KMOD_ALT));
}

}  // namespace

KeyAction KeyRouter::press(SDL_Scancode key, uint16_t modifiers) {
  if (is_fullscreen_shortcut(key, modifiers)) {
    kept_.insert(key);
    return {true, {}};
  }
  return {false, scan_code_bytes(key, false)};
}

KeyAction KeyRouter::release(SDL_Scancode key) {
  // Goes by the recorded press, not the modifiers, as Alt may come up before Enter.
  if (kept_.erase(key) != 0)
    return {};
  return {false, scan_code_bytes(key, true)};
}

}  // namespace window
