// The PC keyboard's keys: their set 1 scan codes, where the window's and the page's keys sit among
// them, the bytes a key sends, and the ASCII codes the BIOS gives for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace host {

// Keys of the enhanced keyboard that repeat older keys' codes send this prefix byte first.
constexpr uint8_t extended_prefix = 0xE0;

struct PcScanCode {
  uint8_t make;   // the make code; the release is make | key_release_bit
  bool extended;  // sent after an extended_prefix byte
};

// The PC key at a position as the browser names it (KeyboardEvent.code: "KeyA", "ArrowUp"), or at
// a USB keyboard usage, which is what SDL's scancodes number; none for a key the PC lacks.
std::optional<PcScanCode> pc_key_at(std::string_view dom_code);
std::optional<PcScanCode> pc_key_of_usage(uint16_t usage);

// The bytes the keyboard sends as `key` goes down or comes up; none for no key.
std::vector<uint8_t> key_bytes(std::optional<PcScanCode> key, bool release);

// The ASCII code the BIOS queues for a make code on a US keyboard with no shift key held:
// letters, digits, Escape 27, Enter 13, space 32, Backspace 8, Tab 9; 0 for every other key.
uint8_t bios_ascii(uint8_t make_code);

}  // namespace host
