// Frame lists: which retraces each list selects, and the lists refused.
#include "programs/frontend/frame_selection.h"

#include <gtest/gtest.h>

#include <vector>

namespace frontend {
namespace {

// The frames 1..limit the selection includes.
std::vector<uint64_t> expand(const FrameSelection& selection, uint64_t limit) {
  std::vector<uint64_t> frames;
  // Counting starts at 0, not 1, so a selection that let retrace 0 in would give an extra leading
  // entry and fail the comparison.
  for (uint64_t frame = 0; frame <= limit; ++frame) {
    if (selection.includes(frame))
      frames.push_back(frame);
  }
  return frames;
}

// "last" names no frame number, so it can't appear in `frames` and is held apart in `last`. The
// row for "last" alone therefore expects an empty vector and true.
struct GoodList {
  const char* list;
  std::vector<uint64_t> frames;  // within 1..12
  bool last;
};

TEST(FrameSelection, ExpandsEachKindOfItem) {
  // Items add up as a set, whatever their order or overlap: "5,5,3-6" gives 3, 4, 5, 6 once each,
  // and "2,every:4,10-11,last" merges 2 with 4, 8, 12 and 10, 11.
  const GoodList cases[] = {
      {"3", {3}, false},
      {"1,12", {1, 12}, false},
      {"4-6", {4, 5, 6}, false},
      {"7-7", {7}, false},
      {"every:5", {5, 10}, false},
      {"every:1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false},
      {"all", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false},
      {"last", {}, true},
      {"2,every:4,10-11,last", {2, 4, 8, 10, 11, 12}, true},
      {"5,5,3-6", {3, 4, 5, 6}, false},
  };
  for (const GoodList& c : cases) {
    SCOPED_TRACE(c.list);
    FrameSelection selection;
    std::string error;
    ASSERT_TRUE(FrameSelection::parse(c.list, &selection, &error)) << error;
    EXPECT_EQ(expand(selection, 12), c.frames);
    EXPECT_EQ(selection.wants_last(), c.last);
    // This holds for "last" too: a list that selects no numbered frame still isn't empty.
    EXPECT_FALSE(selection.empty());
  }
}

TEST(FrameSelection, FramesFarPastTheStartAreReached) {
  FrameSelection selection;
  std::string error;
  // 7000000 is 70 * 100000, so the step alone selects it. 1000001 is 51 past the multiple 999950,
  // so only the range does, and 1000003 is in neither.
  ASSERT_TRUE(FrameSelection::parse("every:70,1000000-1000001", &selection, &error));
  EXPECT_TRUE(selection.includes(7000000));
  EXPECT_TRUE(selection.includes(1000001));
  EXPECT_FALSE(selection.includes(1000003));
}

TEST(FrameSelection, RefusesBadLists) {
  // Frames count from 1, so "0" and "0-4" are refused, and a range may not run backwards, though
  // "7-7" above is fine. The twenty-digit number is larger than 64 bits can hold and must be
  // refused, not wrapped.
  const char* cases[] = {
      "",        "0",       "1,",     ",1",  "1,,2",   "-3",    "3-",
      "5-4",     "0-4",     "a",      "1.5", "+2",     " 1",    "every:",
      "every:0", "every:x", "every5", "All", "last:2", "1-2-3", "99999999999999999999",
  };
  for (const char* list : cases) {
    SCOPED_TRACE(list);
    FrameSelection selection;
    std::string error;
    EXPECT_FALSE(FrameSelection::parse(list, &selection, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace frontend
