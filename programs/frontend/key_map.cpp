// The key table and what is made of it: lookups, the usage lines and the docs' table.
#include "programs/frontend/key_map.h"

#include <vector>

namespace frontend {
namespace {

// `players` is a bit mask; lookups test it with &, so a key may belong to one player or to both.
constexpr uint8_t both = player_window | player_page;

constexpr const char* pause_sentence = "pause and resume";
constexpr const char* tenth_sentence = "to that tenth of the run: 0 the start, 5 halfway";
constexpr const char* fullscreen_sentence = "fullscreen on and off";

// The digit serves twice: as text it completes the code and the action's name, as a number it is
// the action's argument. TENTH(3) gives "Digit3", "tenth-3" and 3.
#define TENTH(n) \
  { "Digit" #n, "tenth-" #n, PlayerAction::tenth, n, both, false, tenth_sentence }

// The order here is the order of the usage lines and of the docs' rows, each group standing where
// its first key stands. Keys are grouped by equal sentences, so rewording one key's sentence
// splits it from its group; the shared constants above prevent that.
constexpr PlayerKey keys[] = {
    {"Space", "pause", PlayerAction::pause, 0, both, false, pause_sentence},
    {"KeyK", "pause", PlayerAction::pause, 0, both, false, pause_sentence},
    {"KeyP", "pause", PlayerAction::pause, 0, both, false, pause_sentence},
    {"Pause", "pause", PlayerAction::pause, 0, both, false, pause_sentence},
    {"ArrowLeft", "back-5s", PlayerAction::back_5s, 0, both, false, "5 seconds back"},
    {"ArrowRight", "on-5s", PlayerAction::on_5s, 0, both, false, "5 seconds on"},
    {"KeyJ", "back-10s", PlayerAction::back_10s, 0, both, false, "10 seconds back"},
    {"KeyL", "on-10s", PlayerAction::on_10s, 0, both, false, "10 seconds on"},
    {"ArrowDown", "back-1min", PlayerAction::back_1min, 0, player_window, false, "1 minute back"},
    {"ArrowUp", "on-1min", PlayerAction::on_1min, 0, player_window, false, "1 minute on"},
    {"Comma", "retrace-back", PlayerAction::retrace_back, 0, both, false,
     "while paused: one retrace back (held: one after another)"},
    {"Period", "retrace-on", PlayerAction::retrace_on, 0, both, false,
     "while paused: one retrace on (held: one after another)"},
    {"PageUp", "chapter-previous", PlayerAction::chapter_previous, 0, both, false,
     "back to this chapter's start (within its first second, the one before)"},
    {"PageDown", "chapter-next", PlayerAction::chapter_next, 0, both, false, "the next chapter"},
    {"Home", "start", PlayerAction::start, 0, both, false, "back to the start"},
    {"End", "end", PlayerAction::end, 0, both, false, "to the end: the farewell"},
    TENTH(0),
    TENTH(1),
    TENTH(2),
    TENTH(3),
    TENTH(4),
    TENTH(5),
    TENTH(6),
    TENTH(7),
    TENTH(8),
    TENTH(9),
    {"KeyF", "fullscreen", PlayerAction::fullscreen, 0, both, false, fullscreen_sentence},
    {"F11", "fullscreen", PlayerAction::fullscreen, 0, player_window, false, fullscreen_sentence},
    {"Enter", "fullscreen", PlayerAction::fullscreen, 0, player_window, true, fullscreen_sentence},
    {"F12", "screenshot", PlayerAction::screenshot, 0, player_window, false,
     "a screenshot into the current folder: the exact PNG and a 1600 x 1200 copy at 4:3"},
    {"KeyC", "look", PlayerAction::look, 0, both, false,
     "the picture's look: sharp pixels or a CRT monitor's"},
    {"Escape", "escape", PlayerAction::escape, 0, both, false,
     "the demo's own key: ends it while it types and scrolls, the finale with its fade"},
};

#undef TENTH

struct NamedAction {
  const char* name;
  PlayerAction kind;
};

// The names match those in the key table, but nothing ties the two lists together: an action added
// to one must be added to the other for parse_action to know it. The tenths are absent because
// parse_action reads their digit itself.
constexpr NamedAction action_names[] = {
    {"pause", PlayerAction::pause},
    {"back-5s", PlayerAction::back_5s},
    {"on-5s", PlayerAction::on_5s},
    {"back-10s", PlayerAction::back_10s},
    {"on-10s", PlayerAction::on_10s},
    {"back-1min", PlayerAction::back_1min},
    {"on-1min", PlayerAction::on_1min},
    {"retrace-back", PlayerAction::retrace_back},
    {"retrace-on", PlayerAction::retrace_on},
    {"chapter-previous", PlayerAction::chapter_previous},
    {"chapter-next", PlayerAction::chapter_next},
    {"start", PlayerAction::start},
    {"end", PlayerAction::end},
    {"fullscreen", PlayerAction::fullscreen},
    {"screenshot", PlayerAction::screenshot},
    {"look", PlayerAction::look},
    {"escape", PlayerAction::escape},
};

// Keys that share a sentence (and players), in table order: one line of the usage, one row of the
// docs' table.
struct KeyGroup {
  std::string keys;
  const char* sentence;
  // Taken from the group's first key. It holds for the whole group only when key_groups() was
  // asked for player 0, which keeps keys with different masks apart.
  uint8_t players;
};

// Player 0 selects every key and also splits groups by mask, as the docs' table has a column per
// player. The fullscreen keys show the difference: for player 0 they form two groups, "F" and
// "F11, Alt+Enter", while for player_window they are one, "F, F11, Alt+Enter".
std::vector<KeyGroup> key_groups(uint8_t player) {
  std::vector<KeyGroup> groups;
  for (const PlayerKey& key : keys) {
    if (player != 0 && (key.players & player) == 0)
      continue;
    KeyGroup* group = nullptr;
    for (KeyGroup& existing : groups) {
      // The view makes this a comparison of text, not of pointers, since equal literals need not
      // share an address.
      if (std::string_view(existing.sentence) == key.sentence &&
          (player != 0 || existing.players == key.players))
        group = &existing;
    }
    if (!group) {
      groups.push_back({"", key.sentence, key.players});
      // The pointer is taken after push_back, which may move the groups, and is looked up afresh
      // for each key.
      group = &groups.back();
    }
    // The label is assigned, not appended, so the ten digit keys together read "0-9".
    if (key.kind == PlayerAction::tenth) {
      group->keys = "0-9";
      continue;
    }
    group->keys += (group->keys.empty() ? "" : ", ") + key_label(key.code, key.with_alt);
  }
  return groups;
}

}  // namespace

std::span<const PlayerKey> player_keys() {
  return keys;
}

// The first pass wants the exact Alt state, which is how Alt+Enter is found while Enter alone
// gives null. The second pass runs with `alt` false, so the recursion goes one level deep at most.
const PlayerKey* find_player_key(std::string_view code, uint8_t player, bool alt) {
  for (const PlayerKey& key : keys) {
    if (code == key.code && (key.players & player) != 0 && key.with_alt == alt)
      return &key;
  }
  // Alt with any other key of the table does what the key does alone.
  if (alt)
    return find_player_key(code, player, false);
  return nullptr;
}

std::optional<ActionName> parse_action(std::string_view name) {
  constexpr std::string_view tenth_prefix = "tenth-";
  // The length test admits exactly one digit: "tenth-7" gives argument 7, while "tenth-10" falls
  // through to the name list, matches nothing and is refused.
  if (name.starts_with(tenth_prefix) && name.size() == tenth_prefix.size() + 1) {
    char digit = name.back();
    if (digit < '0' || digit > '9')
      return std::nullopt;
    return ActionName{PlayerAction::tenth, static_cast<uint8_t>(digit - '0')};
  }
  for (const NamedAction& action : action_names) {
    if (name == action.name)
      return ActionName{action.kind};
  }
  return std::nullopt;
}

// Seeks and single steps may run on while a key is down; a toggle such as pause would flip back
// and forth. A new action does not repeat until it is listed here.
bool repeats_while_held(PlayerAction action) {
  switch (action) {
    case PlayerAction::back_5s:
    case PlayerAction::on_5s:
    case PlayerAction::back_10s:
    case PlayerAction::on_10s:
    case PlayerAction::back_1min:
    case PlayerAction::on_1min:
    case PlayerAction::retrace_back:
    case PlayerAction::retrace_on:
      return true;
    default:
      return false;
  }
}

// Codes in the list get their label, "KeyK" becomes "K" and "Digit5" becomes "5"; the others, such
// as "Space" or "F11", are shown as they are.
std::string key_label(std::string_view code, bool with_alt) {
  struct Label {
    std::string_view code;
    const char* label;
  };
  static constexpr Label labels[] = {
      {"ArrowLeft", "Left arrow"}, {"ArrowRight", "Right arrow"},
      {"ArrowUp", "Up arrow"},     {"ArrowDown", "Down arrow"},
      {"Comma", "Comma"},          {"Period", "Full stop"},
      {"PageUp", "Page Up"},       {"PageDown", "Page Down"},
  };
  std::string label(code);
  for (const Label& known : labels) {
    if (code == known.code)
      label = known.label;
  }
  // One character, not a substring: GCC 12 warns falsely (-Wrestrict) on a short view's copy.
  if (code.starts_with("Key") && code.size() == 4)
    label = std::string(1, code[3]);
  else if (code.starts_with("Digit") && code.size() == 6)
    label = std::string(1, code[5]);
  return with_alt ? "Alt+" + label : label;
}

std::string key_usage(uint8_t player) {
  constexpr size_t key_column = 25;
  std::string usage;
  for (const KeyGroup& group : key_groups(player)) {
    std::string line = "  " + group.keys;
    // Keys ending by column 23 are padded to 25, which leaves at least two spaces before the
    // sentence; longer ones keep a line to themselves and the sentence starts below. "  Space, K,
    // P, Pause" is 20 long and gets 5 spaces.
    line += line.size() + 1 < key_column ? std::string(key_column - line.size(), ' ')
                                         : "\n" + std::string(key_column, ' ');
    // The sentence wraps at 80 columns under its own column.
    std::string_view rest = group.sentence;
    while (line.size() + rest.size() > 79) {
      // The search starts at the last position that still fits: after a 25-column margin that is
      // 54, so the piece before the space takes at most 54 characters and the line at most 79. The
      // space itself is dropped at the break.
      size_t cut = rest.rfind(' ', 79 - line.size());
      // With no space to break at, the rest is printed overlong; going on would never shorten it.
      if (cut == std::string_view::npos || cut == 0)
        break;
      usage += line + std::string(rest.substr(0, cut)) + "\n";
      line = std::string(key_column, ' ');
      rest = rest.substr(cut + 1);
    }
    usage += line + std::string(rest) + "\n";
  }
  return usage;
}

std::string key_table_markdown() {
  std::string table = "| Key | Does | Window | Page |\n|---|---|---|---|\n";
  // Player 0 asks for all keys, with rows split wherever the two players differ, so each yes or
  // blank is true of every key in its row.
  for (const KeyGroup& group : key_groups(0)) {
    table += "| " + group.keys + " | " + group.sentence + " | " +
             ((group.players & player_window) ? "yes" : "") + " | " +
             ((group.players & player_page) ? "yes" : "") + " |\n";
  }
  return table;
}

}  // namespace frontend
