// SDL key positions (USB keyboard usages) to PC scan codes: spot checks across the keyboard, and
// no two keys sending the same code.
#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <map>

#include "pc/pc_layout.h"
#include "platform/host/scan_codes.h"

namespace {

// The PC code wanted for one SDL key. The make byte alone does not identify a key: keypad 8 and Up
// are both 0x48, and only the extended flag tells them apart.
struct Expected {
  SDL_Scancode key;
  uint8_t make;
  bool extended;
};

TEST(PcScanCodes, SpotChecksAcrossTheKeyboard) {
  // Several rows form pairs that differ only in the flag: Enter and keypad Enter (0x1C), left and
  // right Ctrl (0x1D), left and right Alt (0x38). A lookup that lost the flag would still get the
  // make bytes right and fail on these.
  const Expected cases[] = {
      {SDL_SCANCODE_ESCAPE, 0x01, false},    {SDL_SCANCODE_1, 0x02, false},
      {SDL_SCANCODE_0, 0x0B, false},         {SDL_SCANCODE_BACKSPACE, 0x0E, false},
      {SDL_SCANCODE_TAB, 0x0F, false},       {SDL_SCANCODE_Q, 0x10, false},
      {SDL_SCANCODE_P, 0x19, false},         {SDL_SCANCODE_RETURN, 0x1C, false},
      {SDL_SCANCODE_A, 0x1E, false},         {SDL_SCANCODE_L, 0x26, false},
      {SDL_SCANCODE_Z, 0x2C, false},         {SDL_SCANCODE_M, 0x32, false},
      {SDL_SCANCODE_SPACE, 0x39, false},     {SDL_SCANCODE_LSHIFT, 0x2A, false},
      {SDL_SCANCODE_RSHIFT, 0x36, false},    {SDL_SCANCODE_LCTRL, 0x1D, false},
      {SDL_SCANCODE_LALT, 0x38, false},      {SDL_SCANCODE_F1, 0x3B, false},
      {SDL_SCANCODE_F10, 0x44, false},       {SDL_SCANCODE_F11, 0x57, false},
      {SDL_SCANCODE_F12, 0x58, false},       {SDL_SCANCODE_MINUS, 0x0C, false},
      {SDL_SCANCODE_SEMICOLON, 0x27, false}, {SDL_SCANCODE_GRAVE, 0x29, false},
      {SDL_SCANCODE_SLASH, 0x35, false},     {SDL_SCANCODE_KP_8, 0x48, false},
      {SDL_SCANCODE_BACKSLASH, 0x2B, false}, {SDL_SCANCODE_NONUSHASH, 0x2B, false},
      {SDL_SCANCODE_UP, 0x48, true},         {SDL_SCANCODE_LEFT, 0x4B, true},
      {SDL_SCANCODE_RIGHT, 0x4D, true},      {SDL_SCANCODE_DOWN, 0x50, true},
      {SDL_SCANCODE_RCTRL, 0x1D, true},      {SDL_SCANCODE_RALT, 0x38, true},
      {SDL_SCANCODE_KP_ENTER, 0x1C, true},   {SDL_SCANCODE_DELETE, 0x53, true},
      {SDL_SCANCODE_RGUI, 0x5C, true},       {SDL_SCANCODE_APPLICATION, 0x5D, true},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.key));
    const std::optional<host::PcScanCode> code = host::pc_key_of_usage(c.key);
    // A key without a code ends the test here, before the optional is read.
    ASSERT_TRUE(code);
    EXPECT_EQ(code->make, c.make);
    EXPECT_EQ(code->extended, c.extended);
  }
}

TEST(PcScanCodes, KeysThePcLacksHaveNoCode) {
  // Print Screen and Pause do exist on PC keyboards, but what they send does not fit one make byte
  // with an optional prefix, so the lookup must return nothing for them.
  for (SDL_Scancode key : {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_F13, SDL_SCANCODE_MUTE,
                           SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_PAUSE}) {
    EXPECT_FALSE(host::pc_key_of_usage(key)) << SDL_GetScancodeName(key);
  }
}

TEST(PcScanCodes, EveryCodeIsAMakeCodeOfOneKey) {
  // Keyed by make byte and extended flag together, so that keypad 8 and Up do not count as a
  // clash. The value is the key that claimed the code first.
  std::map<std::pair<uint8_t, bool>, SDL_Scancode> owner;
  // Walks the whole range of SDL's numbers, including those with no key assigned, so the lookup
  // must cope with each of them.
  for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
    SDL_Scancode key = static_cast<SDL_Scancode>(i);
    const std::optional<host::PcScanCode> code = host::pc_key_of_usage(key);
    if (!code)
      continue;
    // Both range checks stand before the exception below, so the ISO key is held to them as well.
    // The release bit has to stay free in a make code, because setting it is what turns a press
    // into a release.
    EXPECT_GT(code->make, 0) << SDL_GetScancodeName(key);
    EXPECT_LT(code->make, key_release_bit) << SDL_GetScancodeName(key);
    // The ISO keyboard's key beside Enter sits where the US backslash is, with its code.
    if (key == SDL_SCANCODE_NONUSHASH)
      continue;
    // emplace leaves an existing entry alone, so on a clash the entry still names the earlier key
    // and the message can give both.
    auto [entry, fresh] = owner.emplace(std::pair(code->make, code->extended), key);
    EXPECT_TRUE(fresh) << SDL_GetScancodeName(key) << " and " << SDL_GetScancodeName(entry->second)
                       << " share a code";
  }
}

}  // namespace
