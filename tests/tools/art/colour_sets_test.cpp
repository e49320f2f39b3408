/*
 * Checks which colour indices count as reserved, how ramps leave them out, how sets are joined and
 * which indices count as finale background.
 */
#include "tools/art/common/colour_sets.h"

#include <gtest/gtest.h>

namespace art {
namespace {

TEST(ColourSets, ReservedColoursAreTheLogosAndTheJumpingFonts) {
  struct Case {
    int index;
    bool reserved;
  };
  // Most of the unreserved indices sit right beside reserved ones, such as 38 and 40 around 39, so
  // a range drawn too wide would show.
  const Case cases[] = {
      {73, true},  {39, true},   {42, true},   {46, true},   {59, true},   {60, true},
      {62, true},  {72, true},   {132, true},  {134, true},  {155, true},  {158, true},
      {246, true}, {247, true},  {0, false},   {38, false},  {40, false},  {61, false},
      {99, false}, {133, false}, {156, false}, {245, false}, {250, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_reserved_colour(c.index), c.reserved) << "colour " << c.index;
  }
}

TEST(ColourSets, RampLeavesOutReservedColoursAndKeepsOrder) {
  struct Case {
    int first, last;
    IndexSet expected;
  };
  // Both ends belong to the ramp. 245-248 loses 246 and 247 and keeps just its ends; 74-76 holds
  // no reserved colour and stays whole.
  const Case cases[] = {
      {36, 43, {36, 37, 38, 40, 41, 43}},
      {128, 136, {128, 129, 130, 131, 133, 135, 136}},
      {154, 160, {154, 156, 157, 159, 160}},
      {245, 248, {245, 248}},
      {74, 76, {74, 75, 76}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ramp(c.first, c.last), c.expected) << c.first << "-" << c.last;
  }
  // 59 and 60 are reserved, yet stay in this form of the ramp.
  EXPECT_EQ(ramp_with_reserved(58, 61), (IndexSet{58, 59, 60, 61}));
}

TEST(ColourSets, JoinKeepsFirstOccurrenceOnly) {
  // The second 7 and the second 5 drop out; the first ones keep their places.
  EXPECT_EQ(join({{5, 6, 7}, {7, 8}, {5, 9}}), (IndexSet{5, 6, 7, 8, 9}));
}

TEST(ColourSets, FinaleBackground) {
  struct Case {
    int index;
    bool background;
  };
  // The pairs 12 and 13, 30 and 31, 31 and 32, and 127 and 128 pin each edge from both sides.
  const Case cases[] = {{0, true},   {12, true},   {13, false}, {30, false}, {31, true},
                        {32, false}, {127, false}, {128, true}, {250, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(is_finale_background(c.index), c.background) << "colour " << c.index;
  }
}

}  // namespace
}  // namespace art
