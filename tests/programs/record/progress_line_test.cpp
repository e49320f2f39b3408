// The progress line's text: how far, the frames, the time so far and left, and what is being done
// once every frame is sent.
#include "programs/record/progress_line.h"

#include <gtest/gtest.h>

namespace record {
namespace {

TEST(ProgressLine, SaysHowFarTheTimeSoFarAndTheTimeLeft) {
  struct Case {
    uint64_t done, expected;
    double seconds;
    const char* stage;
    const char* text;
  };
  const Case cases[] = {
      {0, 31720, 0.1, "", "0% frame 0 of 31720, 0:00 so far"},
      {10, 31720, 0.4, "", "0% frame 10 of 31720, 0:00 so far"},  // too soon to tell
      {1720, 31720, 3.44, "", "5% frame 1720 of 31720, 0:03 so far, 1:00 left"},
      {31000, 31720, 516.7, "", "97% frame 31000 of 31720, 8:37 so far, 0:12 left"},
      {31720, 31720, 79.2, "", "100% frame 31720 of 31720, 1:19 so far, 0:00 left"},
      {100, 50, 10, "", "100% frame 100 of 100, 0:10 so far, 0:00 left"},  // never past 100%
      {27156, 27156, 85, "joining 4 segments",
       "100% frame 27156 of 27156, 1:25 so far, joining 4 segments"},
      {0, 0, 2, "", "100% frame 0 of 0, 0:02 so far"},
      {1, 3, 3600 * 2, "", "33% frame 1 of 3, 120:00 so far, 240:00 left"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(progress_text(c.done, c.expected, c.seconds, c.stage), c.text);
}

}  // namespace
}  // namespace record
