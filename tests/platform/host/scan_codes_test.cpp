// The PC keyboard's keys: scan codes by the names tools give them, by the browser's key positions,
// the bytes a key sends, and no two positions sending one code.
#include "platform/host/scan_codes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "platform/host/virtual_pc.h"

namespace {

struct NamedCode {
  const char* name;
  uint8_t code;
};

void PrintTo(const NamedCode& key, std::ostream* out) {
  *out << key.name;
}

class ScanCodeByNameTest : public ::testing::TestWithParam<NamedCode> {};

TEST_P(ScanCodeByNameTest, KnownNamesGiveTheirMakeCode) {
  uint8_t code = 0xEE;
  ASSERT_TRUE(host::scan_code_by_name(GetParam().name, &code));
  EXPECT_EQ(code, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ScanCodeByNameTest,
    ::testing::Values(NamedCode{"esc", 0x01}, NamedCode{"1", 0x02}, NamedCode{"0", 0x0B},
                      NamedCode{"backspace", 0x0E}, NamedCode{"tab", 0x0F}, NamedCode{"q", 0x10},
                      NamedCode{"p", 0x19}, NamedCode{"enter", 0x1C}, NamedCode{"ctrl", 0x1D},
                      NamedCode{"a", 0x1E}, NamedCode{"l", 0x26}, NamedCode{"lshift", 0x2A},
                      NamedCode{"z", 0x2C}, NamedCode{"m", 0x32}, NamedCode{"rshift", 0x36},
                      NamedCode{"alt", 0x38}, NamedCode{"space", 0x39}, NamedCode{"f1", 0x3B},
                      NamedCode{"f10", 0x44}, NamedCode{"f11", 0x57}, NamedCode{"f12", 0x58},
                      NamedCode{"up", 0x48}, NamedCode{"left", 0x4B}, NamedCode{"right", 0x4D},
                      NamedCode{"down", 0x50}, NamedCode{"0x81", 0x81}, NamedCode{"0x1", 0x01},
                      NamedCode{"0XfF", 0xFF}));

TEST(ScanCodeByName, UnknownNamesAreRefused) {
  for (const char* name : {"", "escape", "f13", "0x", "0x123", "0xg1", "x1", "A", " a", "minus"}) {
    uint8_t code = 0;
    EXPECT_FALSE(host::scan_code_by_name(name, &code)) << '"' << name << '"';
  }
}

using Bytes = std::vector<uint8_t>;

// The browser's key positions arrive as the byte sequences a PC keyboard sends.
TEST(PcKeyAt, KeysBecomeMakeAndBreakCodes) {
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
      {"Numpad8", {0x48}, {0xC8}},
      {"NumpadEnter", {0xE0, 0x1C}, {0xE0, 0x9C}},
      {"ArrowUp", {0xE0, 0x48}, {0xE0, 0xC8}},
      {"ControlRight", {0xE0, 0x1D}, {0xE0, 0x9D}},
      {"ContextMenu", {0xE0, 0x5D}, {0xE0, 0xDD}},
      {"F13", {}, {}},
      {"", {}, {}},  // the ISO key beside Enter has no name of its own: an empty one finds nothing
      {"escape", {}, {}},  // the names are exact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(host::key_bytes(host::pc_key_at(c.code), false), c.press);
    EXPECT_EQ(host::key_bytes(host::pc_key_at(c.code), true), c.release);
  }
}

// Each make code belongs to one key, within its plain or extended set.
TEST(PcKeyAt, NoTwoKeysShareACode) {
  const char* codes[] = {"Escape",       "Digit1",        "KeyQ",     "KeyA",         "KeyZ",
                         "ShiftLeft",    "ShiftRight",    "AltLeft",  "AltRight",     "ControlLeft",
                         "ControlRight", "Numpad8",       "ArrowUp",  "Numpad4",      "ArrowLeft",
                         "Home",         "Numpad7",       "Slash",    "NumpadDivide", "F1",
                         "F12",          "IntlBackslash", "Backslash"};
  std::set<std::pair<uint8_t, bool>> seen;
  for (const char* code : codes) {
    const std::optional<host::PcScanCode> scan = host::pc_key_at(code);
    ASSERT_TRUE(scan) << code;
    EXPECT_LT(scan->make, 0x80) << code;
    EXPECT_TRUE(seen.insert({scan->make, scan->extended}).second) << code << " repeats a code";
  }
}

// The BIOS's ASCII codes, only for the plain keys it gives one; an extended key's make code is the
// keypad key's, which gives none.
TEST(BiosAscii, LettersDigitsAndTheFewControlKeys) {
  const struct {
    uint8_t make;
    uint8_t ascii;
  } cases[] = {{0x01, 27},  {0x02, '1'}, {0x0B, '0'}, {0x0C, 0},   {0x0E, 8},   {0x0F, 9},
               {0x10, 'q'}, {0x1C, 13},  {0x1D, 0},   {0x1E, 'a'}, {0x32, 'm'}, {0x39, ' '},
               {0x3B, 0},   {0x48, 0},   {0x5D, 0},   {0x7F, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(host::bios_ascii(c.make), c.ascii) << "make code " << int(c.make);
}

}  // namespace
