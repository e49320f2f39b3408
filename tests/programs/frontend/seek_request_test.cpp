// The live players' seek loop: each seek thrown from a run starts the next from where it asks.
#include "programs/frontend/seek_request.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace frontend {
namespace {

TEST(SeekRequest, EverySeekStartsAFreshRunUntilOneEnds) {
  std::vector<SeekRequest> starts;
  int code = play_seeking({12}, [&](const SeekRequest& seek) {
    starts.push_back(seek);
    if (starts.size() == 1)
      throw SeekRequest{500};
    if (starts.size() == 2)
      throw SeekRequest{499, true};
    return 7;
  });
  EXPECT_EQ(code, 7);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0].frame, 12u);
  EXPECT_EQ(starts[1].frame, 500u);
  EXPECT_FALSE(starts[1].scroller_runs_on);
  EXPECT_EQ(starts[2].frame, 499u);
  EXPECT_TRUE(starts[2].scroller_runs_on);
}

TEST(SeekRequest, OtherEndsOfARunAreNotSeeks) {
  EXPECT_THROW(play_seeking({0}, [](const SeekRequest&) -> int { throw std::runtime_error("x"); }),
               std::runtime_error);
}

}  // namespace
}  // namespace frontend
