// The players' keys, one table for the window and the page, their usage texts and their docs:
// mpv's and YouTube's keys where the two agree. Keys are named as the browser's
// KeyboardEvent.code names them. Every key of the table but Escape is the player's: it never
// reaches the virtual PC's keyboard, whatever it does at the moment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace frontend {

// Which players have a key: a bit each.
constexpr uint8_t player_window = 1;
constexpr uint8_t player_page = 2;

enum class PlayerAction : uint8_t {
  pause,    // pause and resume
  back_5s,  // the time seeks: the last retrace begun by the moment that far off
  on_5s,
  back_10s,
  on_10s,
  back_1min,
  on_1min,
  retrace_back,  // while paused: one retrace back, one on
  retrace_on,
  chapter_previous,  // the chapters of the run (chapters.h)
  chapter_next,
  start,
  end,
  tenth,  // to a tenth of the run (PlayerKey::tenth)
  fullscreen,
  screenshot,
  look,    // the picture's look: sharp pixels or the monitor's
  escape,  // the demo's own key, handed to the virtual PC
};

struct PlayerKey {
  const char* code;    // KeyboardEvent.code
  const char* action;  // kebab-case name: "pause", "back-5s", "tenth-3", ...
  PlayerAction kind;
  uint8_t tenth;    // for PlayerAction::tenth: 0-9
  uint8_t players;  // player_window | player_page
  bool with_alt;    // only with Alt held (Alt+Enter)
  const char* sentence;
};

// Every key, in the order the usage and the docs list them.
std::span<const PlayerKey> player_keys();

// The row of `code` for `players` (one bit) with Alt held or not; none for a key that is not
// the player's (it goes to the demo) or not this player's.
const PlayerKey* find_player_key(std::string_view code, uint8_t player, bool alt);

// An action's name read back: "back-5s" -> back_5s, "tenth-7" -> tenth with 7.
struct ActionName {
  PlayerAction kind;
  uint8_t tenth = 0;
};
std::optional<ActionName> parse_action(std::string_view name);

// Whether a held key goes on doing its action (seeks and steps do; toggles do not).
bool repeats_while_held(PlayerAction action);

// How a person reads a KeyboardEvent.code: "ArrowLeft" -> "Left arrow", "KeyK" -> "K".
std::string key_label(std::string_view code, bool with_alt);

// The keys of `player` as the usage text lists them: "  KEYS   sentence" lines, keys with the same
// sentence together.
std::string key_usage(uint8_t player);

// The keys as a Markdown table (| Key | Does | Window | Page |), keys with the same sentence in one
// row: the docs carry it as it is.
std::string key_table_markdown();

}  // namespace frontend
