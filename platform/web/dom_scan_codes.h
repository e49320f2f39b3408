// The PC keyboard's set 1 scan codes for the browser's key positions (KeyboardEvent.code): what
// the virtual keyboard controller would receive from a real keyboard for the same physical key.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace web {

// Keys of the enhanced keyboard that repeat older keys' codes send this prefix byte first.
constexpr uint8_t extended_prefix = 0xE0;

struct PcScanCode {
  uint8_t make;   // the make code; the release is make | key_release_bit
  bool extended;  // sent after an extended_prefix byte
};

// The key's PC scan code; false for a key the PC keyboard has no plain code for.
bool dom_scan_code(std::string_view code, PcScanCode* scan_code);

// The bytes a PC keyboard sends when the key at `code` goes down or comes up; none for a key it
// does not have.
std::vector<uint8_t> dom_key_bytes(std::string_view code, bool release);

}  // namespace web
