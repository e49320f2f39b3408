// Where every seek of the key map leads, on a small run with chapters: the one rule both players
// follow.
#include "programs/frontend/seek_rule.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

// Chapters at 5, 1500, 2000 and 2300 of a run that ends at 7500. 5 s are 350.43 retraces.
const PlainRun run{{{0, "loading"},
                    {0, "stage-a"},
                    {1500, "stage-b"},
                    {2300, "ball-scroller"},
                    {7400, "final-fade"},
                    {7500, "quit"}},
                   7500,
                   {{5, "The logo"},
                    {1500, "The scroller"},
                    {2000, "Writer: page 1"},
                    {2300, "The ball scroller"}}};

TEST(SeekRule, EveryActionFromEveryKindOfPlace) {
  struct Case {
    const char* action;
    uint64_t frame;
    std::optional<uint64_t> target;  // none: the action leads nowhere
  };
  const Case cases[] = {
      {"on-5s", 1000, 1350},
      {"back-5s", 1000, 649},
      {"back-5s", 300, 0},
      {"on-5s", 7300, 7499},  // never onto the end itself
      {"on-10s", 0, 700},
      {"back-10s", 1000, 299},
      {"on-1min", 0, 4205},
      {"back-1min", 7499, 7499 - 4206},
      {"on-1min", 90000, 7499},  // a window's ball scroller that ran on
      {"retrace-back", 1500, 1499},
      {"retrace-back", 0, std::nullopt},
      {"retrace-on", 1499, 1500},
      {"retrace-on", 7500, std::nullopt},
      {"chapter-next", 0, 5},
      {"chapter-next", 5, 1500},
      {"chapter-next", 1999, 2000},
      {"chapter-next", 2300, std::nullopt},  // from the last: nowhere, not the end
      {"chapter-previous", 1500 + chapter_grace, 1500},
      {"chapter-previous", 1500 + chapter_grace - 1, 5},
      {"chapter-previous", 1500, 5},
      {"chapter-previous", 2000 + chapter_grace, 2000},
      {"chapter-previous", 7450, 2300},
      {"chapter-previous", 40, 5},  // the first chapter has none before it
      {"chapter-previous", 2, 5},   // before the first chapter's picture
      {"start", 4000, 0},
      {"end", 10, 7500},
      {"tenth-0", 4000, 0},
      {"tenth-5", 0, 3750},
      {"tenth-9", 0, 6750},
      {"pause", 100, std::nullopt},
      {"fullscreen", 100, std::nullopt},
      {"escape", 100, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " from " + std::to_string(c.frame));
    std::optional<uint64_t> target = seek_target(*parse_action(c.action), c.frame, run);
    ASSERT_EQ(target.has_value(), c.target.has_value());
    if (target) {
      EXPECT_EQ(*target, *c.target);
    }
  }
}

TEST(SeekRule, ARunWithoutChaptersHasNoChapterSeeks) {
  PlainRun bare{{{0, "loading"}, {9, "quit"}}, 9, {}};
  EXPECT_FALSE(seek_target({PlayerAction::chapter_next}, 0, bare));
  EXPECT_FALSE(seek_target({PlayerAction::chapter_previous}, 5, bare));
  EXPECT_EQ(seek_target({PlayerAction::on_1min}, 0, bare), 8u);
}

}  // namespace
}  // namespace frontend
