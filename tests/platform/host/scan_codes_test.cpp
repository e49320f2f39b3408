// Scan codes by name, as tools and tests give keys.
#include <gtest/gtest.h>

#include <ostream>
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
  for (const char* name : {"", "escape", "f13", "0x", "0x123", "0xg1", "x1", "A", " a"}) {
    uint8_t code = 0;
    EXPECT_FALSE(host::scan_code_by_name(name, &code)) << '"' << name << '"';
  }
}

}  // namespace
