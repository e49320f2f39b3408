// The browser's key positions arrive as the byte sequences a PC keyboard sends.
#include "platform/web/dom_scan_codes.h"

#include <gtest/gtest.h>

namespace web {
namespace {

using Bytes = std::vector<uint8_t>;

// A release is the press with bit 7 set in its last byte, so 0x1C becomes 0x9C. An extended key
// keeps its 0xE0 prefix unchanged both ways: NumpadEnter presses as E0 1C and releases as E0 9C. A
// name the table lacks gives no bytes in either direction.
TEST(DomScanCodes, KeysBecomeMakeAndBreakCodes) {
  struct Case {
    const char* code;
    Bytes press;
    Bytes release;
  };
  const Case cases[] = {
      {"Escape", {0x01}, {0x81}},
      {"KeyA", {0x1E}, {0x9E}},
      {"Digit0", {0x0B}, {0x8B}},
      {"Space", {0x39}, {0xB9}},
      {"Enter", {0x1C}, {0x9C}},
      {"F11", {0x57}, {0xD7}},
      {"NumpadEnter", {0xE0, 0x1C}, {0xE0, 0x9C}},
      {"ArrowUp", {0xE0, 0x48}, {0xE0, 0xC8}},
      {"ControlRight", {0xE0, 0x1D}, {0xE0, 0x9D}},
      {"F13", {}, {}},
      {"", {}, {}},
      {"escape", {}, {}},  // the names are exact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(dom_key_bytes(c.code, false), c.press);
    EXPECT_EQ(dom_key_bytes(c.code, true), c.release);
  }
}

// Each make code belongs to one key, within its plain or extended set.
TEST(DomScanCodes, NoTwoKeysShareACode) {
  const char* codes[] = {"Escape",       "Digit1",        "KeyQ",     "KeyA",         "KeyZ",
                         "ShiftLeft",    "ShiftRight",    "AltLeft",  "AltRight",     "ControlLeft",
                         "ControlRight", "Numpad8",       "ArrowUp",  "Numpad4",      "ArrowLeft",
                         "Home",         "Numpad7",       "Slash",    "NumpadDivide", "F1",
                         "F12",          "IntlBackslash", "Backslash"};
  // The extended flag is part of the key because a plain and an extended key may share a make
  // code, as Numpad8 and ArrowUp do with 0x48.
  std::set<std::pair<uint8_t, bool>> seen;
  for (const char* code : codes) {
    PcScanCode scan{};
    ASSERT_TRUE(dom_scan_code(code, &scan)) << code;
    // Bit 7 marks a release, so a make code of 0x80 or more would read as some key's break code.
    EXPECT_LT(scan.make, 0x80) << code;
    EXPECT_TRUE(seen.insert({scan.make, scan.extended}).second) << code << " repeats a code";
  }
}

}  // namespace
}  // namespace web
