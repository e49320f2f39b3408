// Key routing: the key table first, then scan codes with the E0h prefix for the enhanced keys.
#include "programs/window/key_router.h"

#include "platform/host/scan_codes.h"

namespace window {
namespace {

// SDL's scancodes are USB keyboard usages.
std::vector<uint8_t> scan_code_bytes(SDL_Scancode key, bool release) {
  return host::key_bytes(host::pc_key_of_usage(key), release);
}

}  // namespace

std::string_view key_code_of(SDL_Scancode key) {
  // The table's keys the PC keyboard has are found by their scan code; the rest by name.
  if (key == SDL_SCANCODE_PAUSE)
    return "Pause";
  if (key == SDL_SCANCODE_KP_ENTER)
    return "Enter";  // Alt with either Enter
  std::optional<host::PcScanCode> pc = host::pc_key_of_usage(key);
  if (!pc)
    return "";
  for (const frontend::PlayerKey& row : frontend::player_keys()) {
    std::optional<host::PcScanCode> at = host::pc_key_at(row.code);
    if (at && at->make == pc->make && at->extended == pc->extended)
      return row.code;
  }
  return "";
}

KeyAction KeyRouter::press(SDL_Scancode key, uint16_t modifiers) {
  std::string_view code = key_code_of(key);
  const frontend::PlayerKey* row =
      code.empty()
          ? nullptr
          : frontend::find_player_key(code, frontend::player_window, (modifiers & KMOD_ALT) != 0);
  if (!row || row->kind == frontend::PlayerAction::escape)
    return {std::nullopt, scan_code_bytes(key, false)};
  frontend::ActionName action{row->kind, row->tenth};
  kept_[key] = action;
  return {action, {}};
}

KeyAction KeyRouter::repeat(SDL_Scancode key) {
  auto kept = kept_.find(key);
  if (kept == kept_.end() || !frontend::repeats_while_held(kept->second.kind))
    return {};
  return {kept->second, {}};
}

KeyAction KeyRouter::release(SDL_Scancode key) {
  if (kept_.erase(key) != 0)
    return {};
  return {std::nullopt, scan_code_bytes(key, true)};
}

}  // namespace window
