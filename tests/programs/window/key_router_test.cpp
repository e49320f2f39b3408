// Key routing: the window's own keys never reach the demo, other keys arrive as the byte
// sequences a PC keyboard sends.
#include "programs/window/key_router.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

namespace window {
namespace {

using Bytes = std::vector<uint8_t>;

// Presses, repeats and releases go through a KeyRouter, which answers with either an action for
// the window or the scan codes for the demo. The router remembers who got a key's press, because
// release is told neither the modifiers nor whether the demo is paused. Most tests therefore run a
// press and its release on the same router, and a fresh router per case keeps held keys from
// leaking into the next.
TEST(KeyRouter, KeysBecomeMakeAndBreakCodes) {
  struct Case {
    SDL_Scancode key;
    Bytes press;
    Bytes release;
  };
  // A break code is the make code with the top bit set, 0x48 becoming 0xC8. Extended keys send the
  // 0xE0 prefix before both, which tells the right Ctrl from the left. F13 yields no bytes, and no
  // window action either.
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, {0x01}, {0x81}},
      {SDL_SCANCODE_RETURN, {0x1C}, {0x9C}},
      {SDL_SCANCODE_UP, {0xE0, 0x48}, {0xE0, 0xC8}},
      {SDL_SCANCODE_RCTRL, {0xE0, 0x1D}, {0xE0, 0x9D}},
      {SDL_SCANCODE_F13, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.key));
    KeyRouter router;
    KeyAction press = router.press(c.key, KMOD_NONE, false);
    EXPECT_EQ(press.host, HostKey::none);
    EXPECT_EQ(press.scan_codes, c.press);
    KeyAction release = router.release(c.key);
    EXPECT_EQ(release.host, HostKey::none);
    EXPECT_EQ(release.scan_codes, c.release);
  }
}

TEST(KeyRouter, TheWindowsOwnKeysStayWithTheWindow) {
  struct Case {
    SDL_Scancode key;
    uint16_t modifiers;
    bool paused;
    HostKey host;
  };
  // F11 works with Shift held and while paused, but both Enter keys need Alt, left or right. The
  // arrows are listed only with paused set, since they belong to the demo while it runs.
  const Case cases[] = {
      {SDL_SCANCODE_F11, KMOD_NONE, false, HostKey::toggle_fullscreen},
      {SDL_SCANCODE_F11, KMOD_LSHIFT, true, HostKey::toggle_fullscreen},
      {SDL_SCANCODE_RETURN, KMOD_LALT, false, HostKey::toggle_fullscreen},
      {SDL_SCANCODE_RETURN, KMOD_RALT, false, HostKey::toggle_fullscreen},
      {SDL_SCANCODE_KP_ENTER, KMOD_LALT, false, HostKey::toggle_fullscreen},
      {SDL_SCANCODE_F12, KMOD_NONE, false, HostKey::screenshot},
      {SDL_SCANCODE_PAUSE, KMOD_NONE, false, HostKey::toggle_pause},
      {SDL_SCANCODE_P, KMOD_NONE, false, HostKey::toggle_pause},
      {SDL_SCANCODE_P, KMOD_NONE, true, HostKey::toggle_pause},
      {SDL_SCANCODE_RIGHT, KMOD_NONE, true, HostKey::step},
      {SDL_SCANCODE_LEFT, KMOD_NONE, true, HostKey::step_back},
      {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, false, HostKey::next_scene},
      {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, true, HostKey::next_scene},
      {SDL_SCANCODE_PAGEUP, KMOD_NONE, false, HostKey::previous_scene},
      {SDL_SCANCODE_HOME, KMOD_NONE, true, HostKey::start},
      {SDL_SCANCODE_HOME, KMOD_NONE, false, HostKey::start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.key));
    KeyRouter router;
    KeyAction press = router.press(c.key, c.modifiers, c.paused);
    EXPECT_EQ(press.host, c.host);
    EXPECT_TRUE(press.scan_codes.empty());
    // A break code here would reach the demo for a key whose press it was not sent.
    KeyAction release = router.release(c.key);
    EXPECT_EQ(release.host, HostKey::none);
    EXPECT_TRUE(release.scan_codes.empty()) << "a kept press keeps its release";
  }
}

TEST(KeyRouter, TheArrowsStepOnlyWhilePausedAndOnWhileHeld) {
  struct Case {
    SDL_Scancode key;
    HostKey step;
    Bytes press;
    Bytes release;
  };
  const Case cases[] = {
      {SDL_SCANCODE_RIGHT, HostKey::step, {0xE0, 0x4D}, {0xE0, 0xCD}},
      {SDL_SCANCODE_LEFT, HostKey::step_back, {0xE0, 0x4B}, {0xE0, 0xCB}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.key));
    KeyRouter router;
    KeyAction running = router.press(c.key, KMOD_NONE, false);
    EXPECT_EQ(running.host, HostKey::none);
    EXPECT_EQ(running.scan_codes, c.press);
    EXPECT_EQ(router.release(c.key).scan_codes, c.release);
    // The key goes down while the demo runs and is still held when the pause begins. The repeat
    // must not turn into steps, because the demo owns this press and expects its release.
    router.press(c.key, KMOD_NONE, false);
    EXPECT_EQ(router.repeat(c.key, true).host, HostKey::none)
        << "the demo's press does not start stepping";
    // A new press while paused hands the key to the window, with no release in between.
    EXPECT_EQ(router.press(c.key, KMOD_NONE, true).host, c.step);
    EXPECT_EQ(router.repeat(c.key, true).host, c.step) << "held: steps on";
    // The key still counts as held for stepping, but a repeat acts only while paused.
    EXPECT_EQ(router.repeat(c.key, false).host, HostKey::none) << "resumed meanwhile";
    // P was not pressed on this router, and its repeat must not toggle the pause.
    EXPECT_EQ(router.repeat(SDL_SCANCODE_P, true).host, HostKey::none);
    EXPECT_TRUE(router.release(c.key).scan_codes.empty())
        << "the demo never sees the release of a step";
  }
}

// A held Page Down would run through the scenes faster than anyone can follow.
TEST(KeyRouter, SeeksByScenesDoNotRepeat) {
  // Press is checked only for giving some window action; which one is covered by the table of the
  // window's own keys. The repeats are tried both paused and running.
  for (SDL_Scancode key : {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_PAGEUP, SDL_SCANCODE_HOME}) {
    SCOPED_TRACE(SDL_GetScancodeName(key));
    KeyRouter router;
    EXPECT_NE(router.press(key, KMOD_NONE, true).host, HostKey::none);
    EXPECT_EQ(router.repeat(key, true).host, HostKey::none);
    EXPECT_EQ(router.repeat(key, false).host, HostKey::none);
    EXPECT_TRUE(router.release(key).scan_codes.empty());
  }
}

TEST(KeyRouter, AltItselfStillReachesTheDemo) {
  // One router serves the whole sequence, since the order matters: Alt goes down, Enter goes down
  // and is kept, then Alt comes up before Enter.
  KeyRouter router;
  EXPECT_EQ(router.press(SDL_SCANCODE_LALT, KMOD_NONE, false).scan_codes, Bytes{0x38});
  EXPECT_EQ(router.press(SDL_SCANCODE_RETURN, KMOD_LALT, false).host, HostKey::toggle_fullscreen);
  // Alt's press went to the demo, so its release must follow (0x38 with the top bit set is 0xB8),
  // even though Alt was used for a shortcut meanwhile. Otherwise the demo would take Alt as still
  // held.
  EXPECT_EQ(router.release(SDL_SCANCODE_LALT).scan_codes, Bytes{0xB8});
  EXPECT_TRUE(router.release(SDL_SCANCODE_RETURN).scan_codes.empty())
      << "Enter let go after Alt is still the shortcut's";
  EXPECT_EQ(router.press(SDL_SCANCODE_RETURN, KMOD_NONE, false).scan_codes, Bytes{0x1C})
      << "the next Enter is an ordinary key";
}

}  // namespace
}  // namespace window
