// The PC keyboard's keys in one table: set 1 codes by position, the names tools give them and the
// BIOS's unshifted ASCII.
#include "platform/host/scan_codes.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "pc/pc_layout.h"
#include "platform/host/virtual_pc.h"

namespace host {

namespace {

// One constant table holds every key, and each lookup scans it from the top and takes the first
// row that matches. A front end turns a browser key name or a USB usage into a PcScanCode and
// hands that optional result straight to key_bytes, which gives the bytes for the press or the
// release. The other two lookups start from a make code, to find its ASCII, or from a tool's key
// name, to find its make code. Nothing here changes at run time, so the calls need no order.
struct PcKey {
  std::string_view dom_code;  // KeyboardEvent.code; empty for a second position of a key
  uint16_t usage;             // USB keyboard usage (SDL_Scancode)
  PcScanCode code;
  const char* name;  // for tools and tests; null for none
  uint8_t ascii;
};

// US layout positions, and the ISO keys where they sit. The arrows' names give the keypad's codes,
// which the enhanced keyboard's own arrow keys repeat behind the prefix.
constexpr PcKey pc_keys[] = {
    {"Escape", 0x29, {0x01, false}, "esc", 27},
    {"Digit1", 0x1E, {0x02, false}, "1", '1'},
    {"Digit2", 0x1F, {0x03, false}, "2", '2'},
    {"Digit3", 0x20, {0x04, false}, "3", '3'},
    {"Digit4", 0x21, {0x05, false}, "4", '4'},
    {"Digit5", 0x22, {0x06, false}, "5", '5'},
    {"Digit6", 0x23, {0x07, false}, "6", '6'},
    {"Digit7", 0x24, {0x08, false}, "7", '7'},
    {"Digit8", 0x25, {0x09, false}, "8", '8'},
    {"Digit9", 0x26, {0x0A, false}, "9", '9'},
    {"Digit0", 0x27, {0x0B, false}, "0", '0'},
    {"Minus", 0x2D, {0x0C, false}, nullptr, 0},
    {"Equal", 0x2E, {0x0D, false}, nullptr, 0},
    {"Backspace", 0x2A, {0x0E, false}, "backspace", 8},
    {"Tab", 0x2B, {0x0F, false}, "tab", 9},
    {"KeyQ", 0x14, {0x10, false}, "q", 'q'},
    {"KeyW", 0x1A, {0x11, false}, "w", 'w'},
    {"KeyE", 0x08, {0x12, false}, "e", 'e'},
    {"KeyR", 0x15, {0x13, false}, "r", 'r'},
    {"KeyT", 0x17, {0x14, false}, "t", 't'},
    {"KeyY", 0x1C, {0x15, false}, "y", 'y'},
    {"KeyU", 0x18, {0x16, false}, "u", 'u'},
    {"KeyI", 0x0C, {0x17, false}, "i", 'i'},
    {"KeyO", 0x12, {0x18, false}, "o", 'o'},
    {"KeyP", 0x13, {0x19, false}, "p", 'p'},
    {"BracketLeft", 0x2F, {0x1A, false}, nullptr, 0},
    {"BracketRight", 0x30, {0x1B, false}, nullptr, 0},
    {"Enter", 0x28, {0x1C, false}, "enter", 13},
    {"ControlLeft", 0xE0, {0x1D, false}, "ctrl", 0},
    {"KeyA", 0x04, {0x1E, false}, "a", 'a'},
    {"KeyS", 0x16, {0x1F, false}, "s", 's'},
    {"KeyD", 0x07, {0x20, false}, "d", 'd'},
    {"KeyF", 0x09, {0x21, false}, "f", 'f'},
    {"KeyG", 0x0A, {0x22, false}, "g", 'g'},
    {"KeyH", 0x0B, {0x23, false}, "h", 'h'},
    {"KeyJ", 0x0D, {0x24, false}, "j", 'j'},
    {"KeyK", 0x0E, {0x25, false}, "k", 'k'},
    {"KeyL", 0x0F, {0x26, false}, "l", 'l'},
    {"Semicolon", 0x33, {0x27, false}, nullptr, 0},
    {"Quote", 0x34, {0x28, false}, nullptr, 0},
    {"Backquote", 0x35, {0x29, false}, nullptr, 0},
    {"ShiftLeft", 0xE1, {0x2A, false}, "lshift", 0},
    {"Backslash", 0x31, {0x2B, false}, nullptr, 0},
    {"", 0x32, {0x2B, false}, nullptr, 0},  // the ISO key beside Enter, where the US backslash is
    {"KeyZ", 0x1D, {0x2C, false}, "z", 'z'},
    {"KeyX", 0x1B, {0x2D, false}, "x", 'x'},
    {"KeyC", 0x06, {0x2E, false}, "c", 'c'},
    {"KeyV", 0x19, {0x2F, false}, "v", 'v'},
    {"KeyB", 0x05, {0x30, false}, "b", 'b'},
    {"KeyN", 0x11, {0x31, false}, "n", 'n'},
    {"KeyM", 0x10, {0x32, false}, "m", 'm'},
    {"Comma", 0x36, {0x33, false}, nullptr, 0},
    {"Period", 0x37, {0x34, false}, nullptr, 0},
    {"Slash", 0x38, {0x35, false}, nullptr, 0},
    {"ShiftRight", 0xE5, {0x36, false}, "rshift", 0},
    {"NumpadMultiply", 0x55, {0x37, false}, nullptr, 0},
    {"AltLeft", 0xE2, {0x38, false}, "alt", 0},
    {"Space", 0x2C, {0x39, false}, "space", ' '},
    {"CapsLock", 0x39, {0x3A, false}, nullptr, 0},
    {"F1", 0x3A, {0x3B, false}, "f1", 0},
    {"F2", 0x3B, {0x3C, false}, "f2", 0},
    {"F3", 0x3C, {0x3D, false}, "f3", 0},
    {"F4", 0x3D, {0x3E, false}, "f4", 0},
    {"F5", 0x3E, {0x3F, false}, "f5", 0},
    {"F6", 0x3F, {0x40, false}, "f6", 0},
    {"F7", 0x40, {0x41, false}, "f7", 0},
    {"F8", 0x41, {0x42, false}, "f8", 0},
    {"F9", 0x42, {0x43, false}, "f9", 0},
    {"F10", 0x43, {0x44, false}, "f10", 0},
    {"NumLock", 0x53, {0x45, false}, nullptr, 0},
    {"ScrollLock", 0x47, {0x46, false}, nullptr, 0},
    {"Numpad7", 0x5F, {0x47, false}, nullptr, 0},
    {"Numpad8", 0x60, {0x48, false}, nullptr, 0},
    {"Numpad9", 0x61, {0x49, false}, nullptr, 0},
    {"NumpadSubtract", 0x56, {0x4A, false}, nullptr, 0},
    {"Numpad4", 0x5C, {0x4B, false}, nullptr, 0},
    {"Numpad5", 0x5D, {0x4C, false}, nullptr, 0},
    {"Numpad6", 0x5E, {0x4D, false}, nullptr, 0},
    {"NumpadAdd", 0x57, {0x4E, false}, nullptr, 0},
    {"Numpad1", 0x59, {0x4F, false}, nullptr, 0},
    {"Numpad2", 0x5A, {0x50, false}, nullptr, 0},
    {"Numpad3", 0x5B, {0x51, false}, nullptr, 0},
    {"Numpad0", 0x62, {0x52, false}, nullptr, 0},
    {"NumpadDecimal", 0x63, {0x53, false}, nullptr, 0},
    {"IntlBackslash", 0x64, {0x56, false}, nullptr, 0},
    {"F11", 0x44, {0x57, false}, "f11", 0},
    {"F12", 0x45, {0x58, false}, "f12", 0},
    // The enhanced keyboard's extra keys.
    {"NumpadEnter", 0x58, {0x1C, true}, nullptr, 0},
    {"ControlRight", 0xE4, {0x1D, true}, nullptr, 0},
    {"NumpadDivide", 0x54, {0x35, true}, nullptr, 0},
    {"AltRight", 0xE6, {0x38, true}, nullptr, 0},
    {"Home", 0x4A, {0x47, true}, nullptr, 0},
    {"ArrowUp", 0x52, {0x48, true}, "up", 0},
    {"PageUp", 0x4B, {0x49, true}, nullptr, 0},
    {"ArrowLeft", 0x50, {0x4B, true}, "left", 0},
    {"ArrowRight", 0x4F, {0x4D, true}, "right", 0},
    {"End", 0x4D, {0x4F, true}, nullptr, 0},
    {"ArrowDown", 0x51, {0x50, true}, "down", 0},
    {"PageDown", 0x4E, {0x51, true}, nullptr, 0},
    {"Insert", 0x49, {0x52, true}, nullptr, 0},
    {"Delete", 0x4C, {0x53, true}, nullptr, 0},
    {"MetaLeft", 0xE3, {0x5B, true}, nullptr, 0},
    {"MetaRight", 0xE7, {0x5C, true}, nullptr, 0},
    {"ContextMenu", 0x65, {0x5D, true}, nullptr, 0},
};

// Takes "0x" or "0X" and one or two hex digits, so the value fits a byte: "0x1C" gives 28, while
// "0x" and "0x123" are refused. `code` is written only on success.
bool parse_hex_code(const std::string& name, uint8_t* code) {
  // The length is tested first, so name[0] and name[1] exist by the time they are read.
  if (name.size() < 3 || name.size() > 4 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X')) {
    return false;
  }
  // Every character after the prefix is checked because strtoul stops quietly at the first bad
  // one: "0x1G" would otherwise pass as 1.
  for (size_t i = 2; i < name.size(); ++i) {
    // The cast matters because isxdigit is undefined for a negative char other than EOF.
    if (!std::isxdigit(static_cast<unsigned char>(name[i])))
      return false;
  }
  *code = static_cast<uint8_t>(std::strtoul(name.c_str() + 2, nullptr, 16));
  return true;
}

}  // namespace

// The match is exact and case-sensitive. "ArrowUp" gives make code 0x48 with the prefix flag,
// "Numpad8" the same code without it.
std::optional<PcScanCode> pc_key_at(std::string_view dom_code) {
  for (const PcKey& key : pc_keys) {
    // An empty name must find nothing; without this test it would match the row whose dom_code is
    // empty and return 0x2B.
    if (!dom_code.empty() && key.dom_code == dom_code)
      return key.code;
  }
  return std::nullopt;
}

// This lookup also reaches the row with no browser name: usage 0x32 gives 0x2B, as usage 0x31
// does.
std::optional<PcScanCode> pc_key_of_usage(uint16_t usage) {
  for (const PcKey& key : pc_keys) {
    if (key.usage == usage)
      return key.code;
  }
  return std::nullopt;
}

// ArrowUp going down gives E0 48, and Numpad8 gives just 48. On release the prefix stays as it is
// and only the last byte gets the release bit.
std::vector<uint8_t> key_bytes(std::optional<PcScanCode> key, bool release) {
  // A key the table lacks ends here as an empty list, so callers need not test the lookup's
  // result, and the dereferences below always have a value.
  if (!key)
    return {};
  // Kept in a uint8_t because the OR yields an int, which the braced lists below would reject as a
  // narrowing conversion.
  const uint8_t last = release ? key->make | key_release_bit : key->make;
  if (key->extended)
    return {extended_prefix, last};
  return {last};
}

uint8_t bios_ascii(uint8_t make_code) {
  for (const PcKey& key : pc_keys) {
    // Prefixed rows are skipped, so 0x1C is answered by Enter's row with 13 and not by
    // NumpadEnter's with 0.
    if (!key.code.extended && key.code.make == make_code)
      return key.ascii;
  }
  // An unknown make code gives the same 0 as a key listed without ASCII, so callers can't tell the
  // two apart.
  return 0;
}

// Only the make code comes back, without the prefix flag: "up" gives 0x48, which is also Numpad8's
// code. Names are tried before hex, so "1" is the digit key, 0x02, and code 1 has to be written
// "0x1" or "esc".
bool scan_code_by_name(const std::string& name, uint8_t* code) {
  for (const PcKey& key : pc_keys) {
    // Rows without a name are passed over first, since comparing a std::string with a null pointer
    // is undefined.
    if (key.name != nullptr && name == key.name) {
      *code = key.code.make;
      return true;
    }
  }
  return parse_hex_code(name, code);
}

}  // namespace host
