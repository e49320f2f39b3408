// The progress line's text: frames, rate and the time left at that rate.
#include "programs/record/progress_line.h"

#include <gtest/gtest.h>

namespace record {
namespace {

TEST(ProgressLine, SaysFramesRateAndTimeLeft) {
  struct Case {
    uint64_t done, expected;
    double rate;
    const char* text;
  };
  const Case cases[] = {
      {10, 31720, 0, "frame 10 of 31720"},
      {1720, 31720, 500, "frame 1720 of 31720, 500 frames/s, 1:00 left"},
      {31000, 31720, 60, "frame 31000 of 31720, 60 frames/s, 0:12 left"},
      {31720, 31720, 400.7, "frame 31720 of 31720, 400 frames/s, 0:00 left"},
      {100, 50, 10, "frame 100 of 50, 10 frames/s, 0:00 left"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(progress_text(c.done, c.expected, c.rate), c.text);
}

}  // namespace
}  // namespace record
