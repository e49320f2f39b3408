// PC keyboard scan codes (set 1) and the ASCII codes the BIOS gives for them.
#pragma once

#include <cstdint>

namespace host {

// The ASCII code the BIOS queues for a make code on a US keyboard with no shift key held:
// letters, digits, Escape 27, Enter 13, space 32, Backspace 8, Tab 9; 0 for every other key.
uint8_t bios_ascii(uint8_t make_code);

}  // namespace host
