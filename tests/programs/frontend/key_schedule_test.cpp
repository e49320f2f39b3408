// The key schedule: presses and their releases five frames on, in the order given.
#include "programs/frontend/key_schedule.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

using Codes = std::vector<uint8_t>;

TEST(KeySchedule, ReleasesFiveFramesAfterThePress) {
  KeySchedule keys;
  keys.add_press(10, 0x39);
  EXPECT_EQ(keys.take(9), Codes{});
  EXPECT_EQ(keys.take(10), Codes{0x39});
  for (uint64_t frame = 11; frame < 15; ++frame) {
    EXPECT_EQ(keys.take(frame), Codes{}) << frame;
  }
  EXPECT_EQ(keys.take(15), Codes{0xB9});
  EXPECT_EQ(keys.take(15), Codes{}) << "each event is given once";
}

TEST(KeySchedule, KeysOnOneFrameComeInTheOrderGiven) {
  KeySchedule keys;
  keys.add_press(0, 0x1E);
  keys.add_press(5, 0x01);
  keys.add_press(0, 0x30);
  EXPECT_EQ(keys.take(0), (Codes{0x1E, 0x30}));
  EXPECT_EQ(keys.take(5), (Codes{0x9E, 0x01, 0xB0}));
  EXPECT_EQ(keys.take(10), Codes{0x81});
}

// Only a press counts, not the release that follows it, and a press already taken is past.
TEST(KeySchedule, KnowsWhetherAnEscapePressIsStillToCome) {
  KeySchedule keys;
  keys.add_press(3, 0x1C);
  EXPECT_FALSE(keys.escape_after(0));
  keys.add_press(900, escape_scan_code);
  EXPECT_TRUE(keys.escape_after(899));
  EXPECT_FALSE(keys.escape_after(900));
  keys.take(900);
  EXPECT_FALSE(keys.escape_after(0)) << "the release at 905 is no press";
}

}  // namespace
}  // namespace frontend
