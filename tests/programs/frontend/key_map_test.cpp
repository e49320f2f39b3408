// The players' key table: what each key does in which player, and the texts made from it.
#include "programs/frontend/key_map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/host/scan_codes.h"

namespace frontend {
namespace {

TEST(KeyMap, EachKeyDoesWhatMpvAndYouTubeDo) {
  struct Case {
    const char* code;
    bool alt;
    uint8_t player;
    const char* action;  // nullptr: not the player's key (it goes to the demo)
  };
  // The same code can answer differently by player and by Alt: ArrowUp acts only in the window,
  // and Enter only with Alt held. Rows with nullptr check that the lookup leaves the key alone.
  const Case cases[] = {
      {"Space", false, player_page, "pause"},
      {"KeyK", false, player_window, "pause"},
      {"KeyP", false, player_window, "pause"},
      {"Pause", false, player_window, "pause"},
      {"ArrowLeft", false, player_window, "back-5s"},
      {"ArrowRight", false, player_page, "on-5s"},
      {"KeyJ", false, player_page, "back-10s"},
      {"KeyL", false, player_window, "on-10s"},
      {"ArrowUp", false, player_window, "on-1min"},
      {"ArrowDown", false, player_window, "back-1min"},
      {"ArrowUp", false, player_page, nullptr},  // the page's arrows move within its controls
      {"Comma", false, player_window, "retrace-back"},
      {"Period", false, player_page, "retrace-on"},
      {"PageUp", false, player_page, "chapter-previous"},
      {"PageDown", false, player_window, "chapter-next"},
      {"Home", false, player_window, "start"},
      {"End", false, player_page, "end"},
      {"Digit0", false, player_window, "tenth-0"},
      {"Digit7", false, player_page, "tenth-7"},
      {"KeyF", false, player_page, "fullscreen"},
      {"F11", false, player_window, "fullscreen"},
      {"Enter", true, player_window, "fullscreen"},
      {"Enter", false, player_window, nullptr},
      {"F12", false, player_window, "screenshot"},
      {"F12", false, player_page, nullptr},
      {"KeyC", false, player_window, "look"},
      {"KeyC", false, player_page, "look"},
      {"KeyL", true, player_window, "on-10s"},  // Alt with another key: the key alone
      {"Escape", false, player_window, "escape"},
      {"KeyA", false, player_window, nullptr},
      {"Numpad5", false, player_page, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.alt ? " with Alt" : "") + " in player " +
                 std::to_string(c.player));
    const PlayerKey* key = find_player_key(c.code, c.player, c.alt);
    // Checks found against expected before anything is read through the pointer. A row expecting
    // nullptr ends here, and the comparison below runs only for keys that were found.
    ASSERT_EQ(key != nullptr, c.action != nullptr);
    if (key) {
      EXPECT_STREQ(key->action, c.action);
    }
  }
}

TEST(KeyMap, EveryRowNamesARealKeyAndAnActionReadBackAsItsKind) {
  // Keyed by code and Alt together, so one code may have a plain row and an Alt row, but not two
  // of the same sort.
  std::set<std::pair<std::string, bool>> seen;
  for (const PlayerKey& key : player_keys()) {
    SCOPED_TRACE(key.code);
    // Pause is the PC's own sequence, not a key with a scan code.
    if (std::string_view(key.code) != "Pause") {
      EXPECT_TRUE(host::pc_key_at(key.code).has_value());
    }
    EXPECT_TRUE(seen.insert({key.code, key.with_alt}).second) << "a key twice";
    // The action text and the row's `kind` and `tenth` are separate fields of the table, so
    // reading the text back catches a row where they disagree, such as "tenth-7" stored beside
    // another tenth.
    std::optional<ActionName> action = parse_action(key.action);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->kind, key.kind);
    EXPECT_EQ(action->tenth, key.tenth);
    // A row with neither player's bit would belong to no player at all.
    EXPECT_NE(key.players & (player_window | player_page), 0);
    EXPECT_GT(std::string_view(key.sentence).size(), 5u);
  }
  // Near misses of real actions: the tenths stop at 9, so "tenth-10" is refused, "Pause" differs
  // from "pause" only in case, and "back-5" lacks the final s of "back-5s".
  for (const char* wrong : {"", "tenth-", "tenth-10", "tenth-x", "Pause", "back-5"}) {
    EXPECT_FALSE(parse_action(wrong)) << wrong;
  }
}

TEST(KeyMap, TheUsageAndTheDocsTableGroupKeysBySentence) {
  std::string window = key_usage(player_window);
  EXPECT_NE(window.find("  Space, K, P, Pause     pause and resume\n"), std::string::npos)
      << window;
  EXPECT_NE(window.find("  0-9 "), std::string::npos);
  EXPECT_NE(window.find("  F, F11, Alt+Enter "), std::string::npos);
  EXPECT_NE(window.find("  Up arrow "), std::string::npos);
  // Walks the usage line by line. `end - start` leaves out the newline, so a line may hold 79
  // characters of its own.
  for (size_t start = 0, end; (end = window.find('\n', start)) != std::string::npos;
       start = end + 1)
    EXPECT_LE(end - start, 79u) << window.substr(start, end - start);
  std::string page = key_usage(player_page);
  // Both keys are bound in the window only, so the page's usage must not offer them.
  EXPECT_EQ(page.find("Up arrow"), std::string::npos);
  EXPECT_EQ(page.find("F12"), std::string::npos);
  std::string table = key_table_markdown();
  // Keys with one sentence share a row only if they also work in the same players. F works in
  // both, while F11 and Alt+Enter are the window's alone, so fullscreen takes two rows here,
  // though the window's usage above puts all three on one line.
  EXPECT_NE(table.find("| F | fullscreen on and off | yes | yes |\n| F11, Alt+Enter | fullscreen "
                       "on and off | yes |  |\n"),
            std::string::npos)
      << table;
}

// The table as a document carries it: from its header row to the first line that is not a row.
std::string table_in(const std::string& path) {
  // A document that can't be opened leaves the text empty, so it ends in the "no key table" answer
  // below, which then shows up in the failed comparison.
  std::ifstream file(std::string(VELMARIN_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << file.rdbuf();
  std::string all = text.str();
  size_t start = all.find("| Key | Does | Window | Page |\n");
  if (start == std::string::npos)
    return "no key table in " + path;
  size_t end = start;
  // `end` stands at the start of a line on each pass and moves past that line's newline. The last
  // row's newline is thus part of the result, as it is in the generated table.
  while (end < all.size() && all[end] == '|')
    end = all.find('\n', end) + 1;
  return all.substr(start, end - start);
}

TEST(KeyMap, TheDocsCarryTheTableAsItIs) {
  // The comparison is exact, spaces and row order included, so a change to a key, its sentence or
  // its players needs the table renewed in both documents.
  for (const char* document : {"README.md", "docs/window.md"})
    EXPECT_EQ(table_in(document), key_table_markdown()) << document;
}

}  // namespace
}  // namespace frontend
