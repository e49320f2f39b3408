// Scan codes by name and the BIOS's unshifted ASCII table.
#include "platform/host/scan_codes.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/host/virtual_pc.h"

namespace host {

namespace {

struct NamedKey {
  const char* name;
  uint8_t code;
  uint8_t ascii;
};

// Keys by their set-1 make codes. The arrows are the keypad's codes, which the enhanced
// keyboard's own arrow keys repeat behind an E0h prefix.
constexpr NamedKey named_keys[] = {
    {"esc", 0x01, 27},    {"1", 0x02, '1'},   {"2", 0x03, '2'},    {"3", 0x04, '3'},
    {"4", 0x05, '4'},     {"5", 0x06, '5'},   {"6", 0x07, '6'},    {"7", 0x08, '7'},
    {"8", 0x09, '8'},     {"9", 0x0A, '9'},   {"0", 0x0B, '0'},    {"backspace", 0x0E, 8},
    {"tab", 0x0F, 9},     {"q", 0x10, 'q'},   {"w", 0x11, 'w'},    {"e", 0x12, 'e'},
    {"r", 0x13, 'r'},     {"t", 0x14, 't'},   {"y", 0x15, 'y'},    {"u", 0x16, 'u'},
    {"i", 0x17, 'i'},     {"o", 0x18, 'o'},   {"p", 0x19, 'p'},    {"enter", 0x1C, 13},
    {"ctrl", 0x1D, 0},    {"a", 0x1E, 'a'},   {"s", 0x1F, 's'},    {"d", 0x20, 'd'},
    {"f", 0x21, 'f'},     {"g", 0x22, 'g'},   {"h", 0x23, 'h'},    {"j", 0x24, 'j'},
    {"k", 0x25, 'k'},     {"l", 0x26, 'l'},   {"lshift", 0x2A, 0}, {"z", 0x2C, 'z'},
    {"x", 0x2D, 'x'},     {"c", 0x2E, 'c'},   {"v", 0x2F, 'v'},    {"b", 0x30, 'b'},
    {"n", 0x31, 'n'},     {"m", 0x32, 'm'},   {"rshift", 0x36, 0}, {"alt", 0x38, 0},
    {"space", 0x39, ' '}, {"f1", 0x3B, 0},    {"f2", 0x3C, 0},     {"f3", 0x3D, 0},
    {"f4", 0x3E, 0},      {"f5", 0x3F, 0},    {"f6", 0x40, 0},     {"f7", 0x41, 0},
    {"f8", 0x42, 0},      {"f9", 0x43, 0},    {"f10", 0x44, 0},    {"up", 0x48, 0},
    {"left", 0x4B, 0},    {"right", 0x4D, 0}, {"down", 0x50, 0},   {"f11", 0x57, 0},
    {"f12", 0x58, 0},
};

bool parse_hex_code(const std::string& name, uint8_t* code) {
  if (name.size() < 3 || name.size() > 4 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X')) {
    return false;
  }
  for (size_t i = 2; i < name.size(); ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(name[i])))
      return false;
  }
  *code = static_cast<uint8_t>(std::strtoul(name.c_str() + 2, nullptr, 16));
  return true;
}

}  // namespace

uint8_t bios_ascii(uint8_t make_code) {
  for (const NamedKey& key : named_keys) {
    if (key.code == make_code)
      return key.ascii;
  }
  return 0;
}

bool scan_code_by_name(const std::string& name, uint8_t* code) {
  for (const NamedKey& key : named_keys) {
    if (name == key.name) {
      *code = key.code;
      return true;
    }
  }
  return parse_hex_code(name, code);
}

}  // namespace host
