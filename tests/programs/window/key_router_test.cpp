// Key routing: the player's keys (the key table) never reach the demo, other keys arrive as the
// byte sequences a PC keyboard sends.
#include "programs/window/key_router.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

namespace window {
namespace {

using Bytes = std::vector<uint8_t>;
using frontend::PlayerAction;

// Each key goes down and up through a router of its own, and both answers are compared byte for
// byte. The release carries the press's code with the top bit set: A is 0x1E going down and 0x9E
// coming up.
TEST(KeyRouter, KeysBecomeMakeAndBreakCodes) {
  struct Case {
    SDL_Scancode key;
    Bytes press;
    Bytes release;
  };
  // Right Ctrl and Insert put 0xE0 before both codes, and only the byte after it gets the release
  // bit, so 0xE0 0x1D is followed by 0xE0 0x9D. F13 stands for keys with no PC code: it gives no
  // bytes either way, and no player action instead.
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, {0x01}, {0x81}},
      {SDL_SCANCODE_RETURN, {0x1C}, {0x9C}},
      {SDL_SCANCODE_A, {0x1E}, {0x9E}},
      {SDL_SCANCODE_RCTRL, {0xE0, 0x1D}, {0xE0, 0x9D}},
      {SDL_SCANCODE_INSERT, {0xE0, 0x52}, {0xE0, 0xD2}},
      {SDL_SCANCODE_F13, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.key));
    KeyRouter router;
    KeyAction press = router.press(c.key, KMOD_NONE);
    EXPECT_FALSE(press.action);
    EXPECT_EQ(press.scan_codes, c.press);
    KeyAction release = router.release(c.key);
    EXPECT_FALSE(release.action);
    EXPECT_EQ(release.scan_codes, c.release);
  }
}

// Today's keys and the ones that changed: the arrows seek 5 s (they stepped while paused), comma
// and full stop step, Page Up and Page Down go by chapters.
TEST(KeyRouter, ThePlayersKeysStayWithThePlayer) {
  struct Case {
    SDL_Scancode key;
    uint16_t modifiers;
    PlayerAction action;
    // Only the digit rows set this. It is compared in each row all the same, so an action that is
    // not a jump to a tenth must carry 0 too.
    uint8_t tenth = 0;
  };
  // Enter is listed only together with an Alt key, because alone it belongs to the demo. F11
  // appears with and without Shift to show that Shift does not take the key away from the player.
  const Case cases[] = {
      {SDL_SCANCODE_F11, KMOD_NONE, PlayerAction::fullscreen},
      {SDL_SCANCODE_F11, KMOD_LSHIFT, PlayerAction::fullscreen},
      {SDL_SCANCODE_F, KMOD_NONE, PlayerAction::fullscreen},
      {SDL_SCANCODE_RETURN, KMOD_LALT, PlayerAction::fullscreen},
      {SDL_SCANCODE_RETURN, KMOD_RALT, PlayerAction::fullscreen},
      {SDL_SCANCODE_KP_ENTER, KMOD_LALT, PlayerAction::fullscreen},
      {SDL_SCANCODE_F12, KMOD_NONE, PlayerAction::screenshot},
      {SDL_SCANCODE_PAUSE, KMOD_NONE, PlayerAction::pause},
      {SDL_SCANCODE_P, KMOD_NONE, PlayerAction::pause},
      {SDL_SCANCODE_SPACE, KMOD_NONE, PlayerAction::pause},
      {SDL_SCANCODE_K, KMOD_NONE, PlayerAction::pause},
      {SDL_SCANCODE_RIGHT, KMOD_NONE, PlayerAction::on_5s},
      {SDL_SCANCODE_LEFT, KMOD_NONE, PlayerAction::back_5s},
      {SDL_SCANCODE_L, KMOD_NONE, PlayerAction::on_10s},
      {SDL_SCANCODE_J, KMOD_NONE, PlayerAction::back_10s},
      {SDL_SCANCODE_UP, KMOD_NONE, PlayerAction::on_1min},
      {SDL_SCANCODE_DOWN, KMOD_NONE, PlayerAction::back_1min},
      {SDL_SCANCODE_PERIOD, KMOD_NONE, PlayerAction::retrace_on},
      {SDL_SCANCODE_COMMA, KMOD_NONE, PlayerAction::retrace_back},
      {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, PlayerAction::chapter_next},
      {SDL_SCANCODE_PAGEUP, KMOD_NONE, PlayerAction::chapter_previous},
      {SDL_SCANCODE_HOME, KMOD_NONE, PlayerAction::start},
      {SDL_SCANCODE_END, KMOD_NONE, PlayerAction::end},
      {SDL_SCANCODE_0, KMOD_NONE, PlayerAction::tenth, 0},
      {SDL_SCANCODE_7, KMOD_NONE, PlayerAction::tenth, 7},
      {SDL_SCANCODE_C, KMOD_NONE, PlayerAction::look},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.key));
    KeyRouter router;
    KeyAction press = router.press(c.key, c.modifiers);
    // The lines below look inside the optional, so an empty one has to end the test here.
    ASSERT_TRUE(press.action);
    EXPECT_EQ(press.action->kind, c.action);
    EXPECT_EQ(press.action->tenth, c.tenth);
    EXPECT_TRUE(press.scan_codes.empty()) << "a player's key never reaches the demo";
    // A release comes without modifiers. The router can tell Alt+Enter's release from plain
    // Enter's only by remembering what it did with the press.
    KeyAction release = router.release(c.key);
    EXPECT_FALSE(release.action);
    EXPECT_TRUE(release.scan_codes.empty()) << "a kept press keeps its release";
  }
}

// Held, the seeks and steps go on; a held Page Down or pause would run away.
TEST(KeyRouter, SeeksAndStepsRepeatWhileHeldTogglesAndChaptersDoNot) {
  struct Case {
    SDL_Scancode key;
    bool repeats;
  };
  const Case cases[] = {
      {SDL_SCANCODE_RIGHT, true},   {SDL_SCANCODE_COMMA, true}, {SDL_SCANCODE_PERIOD, true},
      {SDL_SCANCODE_UP, true},      {SDL_SCANCODE_J, true},     {SDL_SCANCODE_PAGEDOWN, false},
      {SDL_SCANCODE_PAGEUP, false}, {SDL_SCANCODE_HOME, false}, {SDL_SCANCODE_SPACE, false},
      {SDL_SCANCODE_F11, false},    {SDL_SCANCODE_5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.key));
    KeyRouter router;
    // Repeats are judged against a key that is down, so the press has to come first, and it must
    // act even for keys that do not repeat.
    ASSERT_TRUE(router.press(c.key, KMOD_NONE).action);
    EXPECT_EQ(router.repeat(c.key).action.has_value(), c.repeats);
    EXPECT_FALSE(router.repeat(SDL_SCANCODE_A).action) << "a key not held does not repeat";
    EXPECT_TRUE(router.release(c.key).scan_codes.empty());
    // This tells most for the repeating keys: Right gave an action two checks earlier and must
    // give none once its release has cleared the held state.
    EXPECT_FALSE(router.repeat(c.key).action) << "let go: no more repeats";
  }
}

TEST(KeyRouter, AltItselfStillReachesTheDemo) {
  // One router serves the whole sequence, since each step depends on what the earlier ones left
  // held. Alt goes up before Enter on purpose: by then no modifier marks Enter as part of a
  // shortcut.
  KeyRouter router;
  EXPECT_EQ(router.press(SDL_SCANCODE_LALT, KMOD_NONE).scan_codes, Bytes{0x38});
  EXPECT_EQ(router.press(SDL_SCANCODE_RETURN, KMOD_LALT).action->kind, PlayerAction::fullscreen);
  EXPECT_EQ(router.release(SDL_SCANCODE_LALT).scan_codes, Bytes{0xB8});
  EXPECT_TRUE(router.release(SDL_SCANCODE_RETURN).scan_codes.empty())
      << "Enter let go after Alt is still the shortcut's";
  // The release above must have ended the shortcut's hold on Enter. If the router still counted
  // the key as the player's, this press would give no bytes instead of 0x1C.
  EXPECT_EQ(router.press(SDL_SCANCODE_RETURN, KMOD_NONE).scan_codes, Bytes{0x1C})
      << "the next Enter is an ordinary key";
}

}  // namespace
}  // namespace window
