// The PC keyboard's set 1 scan codes for SDL's key positions: what the virtual keyboard
// controller would receive from a real keyboard for the same physical key.
#pragma once

#include <SDL2/SDL_scancode.h>

#include <cstdint>

namespace window {

// Keys of the enhanced keyboard that repeat older keys' codes send this prefix byte first.
constexpr uint8_t extended_prefix = 0xE0;
constexpr uint8_t release_bit = 0x80;

struct PcScanCode {
  uint8_t make;   // the make code; the release is make | release_bit
  bool extended;  // sent after an extended_prefix byte
};

// The key's PC scan code; false for a key the PC keyboard has no plain code for.
bool pc_scan_code(SDL_Scancode key, PcScanCode* code);

}  // namespace window
