// The fade arithmetic: where channels stop, how calls are counted, the order colours are written.
#include "video/fades.h"

#include "content/palettes.h"
#include "pc/pc_layout.h"
#include "scenes/opening/listed_colours.h"
#include "tests/support/machine_test.h"

namespace {

// The fades as the run order calls them: the logo's colours towards the opening palette, the
// others towards the television's.
void fade_step_listed() {
  fade_step_listed(opening_palette, listed_colours, listed_colour_count);
}
void fade_step_all() {
  fade_step_all(television_palette);
}

class FadeTest : public MachineTest {
 protected:
  void calls(int count, void (*fade)()) {
    for (int i = 0; i < count; ++i)
      fade();
  }
  // The colour indices written to the DAC's index port, in order.
  static std::vector<int> colours_written(const std::vector<std::pair<uint16_t, uint8_t>>& writes) {
    std::vector<int> colours;
    for (auto [port, value] : writes) {
      if (port == dac_write_index_port)
        colours.push_back(value);
    }
    return colours;
  }
};

int expected_fade_in(int target) {
  return target == 0 ? 0 : target - 1;
}

TEST_F(FadeTest, FadeInOfAllColoursStopsOneBelowEveryTarget) {
  fade_state.delay = 1;
  calls(63, fade_step_all);
  EXPECT_EQ(fade_state.step_count, 63);
  for (int index = 1; index < 256; ++index) {
    const Colour& target = television_palette.colours[index];
    std::array<uint8_t, 3> expected = {static_cast<uint8_t>(expected_fade_in(target.red)),
                                       static_cast<uint8_t>(expected_fade_in(target.green)),
                                       static_cast<uint8_t>(expected_fade_in(target.blue))};
    EXPECT_EQ(dac_colour(index), expected) << "colour " << index;
    EXPECT_EQ(fade_state.current.colours[index].red, expected[0]) << "colour " << index;
  }
}

TEST_F(FadeTest, ListedColourFadesInToOneBelowItsValueAndHolds) {
  // Colour 72 is (63, 54, 0) in the opening palette.
  fade_state.delay = 1;
  calls(63, fade_step_listed);
  EXPECT_EQ(dac_colour(72), (std::array<uint8_t, 3>{62, 53, 0}));
  calls(40, fade_step_listed);
  EXPECT_EQ(dac_colour(72), (std::array<uint8_t, 3>{62, 53, 0}));
  EXPECT_EQ(dac_colour(73), (std::array<uint8_t, 3>{50, 48, 0}));
}

TEST_F(FadeTest, ChannelCases) {
  struct Case {
    uint8_t start;
    int target_offset;  // target = start + offset, clamped by the case's choice of start
    FadeDirection direction;
    uint8_t after_63_steps;
  };
  // Red of colour 72 in the opening palette is 63; build every case against that target.
  const uint8_t target = opening_palette.colours[72].red;
  ASSERT_EQ(target, 63);
  const Case cases[] = {
      {0, 0, FadeDirection::in, 62},   // rises to one below the target
      {63, 0, FadeDirection::in, 63},  // equal to the target: stays
      {62, 0, FadeDirection::in, 62},  // c + 1 would be the target: stays
      {5, 0, FadeDirection::in, 62},   // part way
      {40, 0, FadeDirection::out, 0},  // any value reaches 0
      {63, 0, FadeDirection::out, 0}, {0, 0, FadeDirection::out, 0},
  };
  for (const Case& c : cases) {
    fade_state = fade_start;
    fade_state.delay = 1;
    fade_begin(c.direction);
    fade_state.current.colours[72].red = c.start;
    calls(63, fade_step_listed);
    EXPECT_EQ(fade_state.current.colours[72].red, c.after_63_steps)
        << "start " << int(c.start) << (c.direction == FadeDirection::in ? " in" : " out");
  }
}

TEST_F(FadeTest, ChannelAboveItsTargetCountsUpThroughTheWrap) {
  // Colour 46 is (21, 0, 0): a red of 30 counts 31 ... 93 in 63 steps and never meets 20.
  fade_state.delay = 1;
  fade_state.current.colours[46].red = 30;
  fade_state.current.colours[46].green = 250;  // target 0: 251 ... 255, 0 then holds at 0?
  calls(63, fade_step_listed);
  EXPECT_EQ(fade_state.current.colours[46].red, 93);
  // From 250 towards 0: 251, ..., 255, then 0 would equal the target: it stays at 255.
  EXPECT_EQ(fade_state.current.colours[46].green, 255);
}

TEST_F(FadeTest, TargetOfOneNeverLeavesZero) {
  // Find a channel whose television target is 1; the base palette has ramps starting there.
  for (int index = 1; index < 256; ++index) {
    const Colour& t = television_palette.colours[index];
    if (t.red != 1 && t.green != 1 && t.blue != 1)
      continue;
    fade_state.delay = 1;
    calls(63, fade_step_all);
    const Colour& c = fade_state.current.colours[index];
    if (t.red == 1) {
      EXPECT_EQ(c.red, 0);
    }
    if (t.green == 1) {
      EXPECT_EQ(c.green, 0);
    }
    if (t.blue == 1) {
      EXPECT_EQ(c.blue, 0);
    }
    return;
  }
  GTEST_SKIP() << "no channel of the television palette has the value 1";
}

TEST_F(FadeTest, DelayThreeStepsOnEveryThirdCallCountedByEquality) {
  std::vector<int> steps;
  for (int call = 1; call <= 200; ++call) {
    uint8_t before = fade_state.step_count;
    fade_step_listed();
    if (fade_state.step_count != before)
      steps.push_back(call);
  }
  ASSERT_EQ(steps.size(), 63u);
  EXPECT_EQ(steps.front(), 3);
  EXPECT_EQ(steps[1], 6);
  EXPECT_EQ(steps.back(), 189);

  // A count already past the delay never equals it again until it wraps: no step.
  fade_state = fade_start;
  fade_state.delay_count = 5;
  calls(1000, fade_step_listed);
  EXPECT_EQ(fade_state.step_count, 0);
  EXPECT_EQ(fade_state.delay_count, 1005);
}

TEST_F(FadeTest, FinishedFadeWritesNothingButKeepsCounting) {
  fade_state.step_count = 63;
  auto& writes = record_port_writes();
  fade_step_listed();
  fade_step_listed();
  EXPECT_EQ(fade_state.delay_count, 2);
  fade_step_listed();
  EXPECT_EQ(fade_state.delay_count, 0);
  fade_state.delay = 1;
  calls(5, fade_step_all);
  EXPECT_TRUE(writes.empty());
}

TEST_F(FadeTest, ColoursAreWrittenLastListedFirstAndAllFrom255Down) {
  fade_state.delay = 1;
  auto& writes = record_port_writes();
  fade_step_listed();
  EXPECT_EQ(colours_written(writes), (std::vector<int>{72, 62, 60, 59, 46, 42, 39, 73}));
  // Each colour: its index, then red, green, blue.
  ASSERT_EQ(writes.size(), 32u);
  EXPECT_EQ(writes[1].first, dac_data_port);
  EXPECT_EQ(writes[3].first, dac_data_port);

  writes.clear();
  fade_step_all();
  std::vector<int> descending;
  for (int index = 255; index >= 1; --index)
    descending.push_back(index);
  EXPECT_EQ(colours_written(writes), descending);
}

// A fade begun anew counts its steps from 0 again, whatever the last one left, and keeps the
// calls it had counted towards the delay.
TEST_F(FadeTest, BeginRestartsTheStepsButNotTheDelayCount) {
  calls(63 * 3 + 1, fade_step_listed);
  ASSERT_EQ(fade_state.step_count, 63);
  ASSERT_EQ(fade_state.delay_count, 1);
  fade_begin(FadeDirection::out);
  EXPECT_EQ(fade_state.step_count, 0);
  EXPECT_EQ(fade_state.delay_count, 1);
  fade_step_listed();
  fade_step_listed();
  EXPECT_EQ(fade_state.step_count, 1) << "the third call since the last step steps";
  EXPECT_EQ(dac_colour(72), (std::array<uint8_t, 3>{61, 52, 0}));
}

// The fades take any palette and list: here a list of three towards a palette of the test's own.
TEST_F(FadeTest, FadesTowardsTheGivenPaletteOverTheGivenColours) {
  Palette target = {};
  target.colours[5] = {10, 20, 30};
  target.colours[200] = {63, 0, 1};
  target.colours[9] = {2, 2, 2};
  const uint8_t colours[] = {5, 200, 9};
  fade_state.delay = 1;
  auto& writes = record_port_writes();
  for (int call = 0; call < 63; ++call)
    fade_step_listed(target, colours, 3);
  EXPECT_EQ(colours_written(writes).size(), 3u * 63);
  EXPECT_EQ(dac_colour(5), (std::array<uint8_t, 3>{9, 19, 29}));
  EXPECT_EQ(dac_colour(200), (std::array<uint8_t, 3>{62, 0, 0}));
  EXPECT_EQ(dac_colour(9), (std::array<uint8_t, 3>{1, 1, 1}));

  fade_state.current = target;
  fade_begin(FadeDirection::out);
  for (int call = 0; call < 62; ++call)
    fade_step_all(target);
  EXPECT_EQ(dac_colour(200), (std::array<uint8_t, 3>{1, 0, 0})) << "one step short of black";
  fade_step_all(target);
  for (int index = 1; index < 256; ++index)
    ASSERT_EQ(dac_colour(index), (std::array<uint8_t, 3>{0, 0, 0})) << index;
}

}  // namespace

namespace {

// One step over all colours against the rule a channel at a time, for every pair of a current
// value and a target: channel k starts at (k + shift) % 256 with its target `gap` above it (modulo
// 256), so across the 256 gaps every pair meets, and across the four shifts every value sits at
// each place of a 32-bit word, beside neighbours of every value (255 before a channel that steps
// up included). Colour 0 is never stepped.
TEST_F(FadeTest, StepOverAllColoursFollowsTheChannelRuleForEveryPair) {
  for (FadeDirection direction : {FadeDirection::in, FadeDirection::out}) {
    for (int shift = 0; shift < 4; ++shift) {
      for (int gap = 0; gap < 256; ++gap) {
        Palette target;
        uint8_t* current = &fade_state.current.colours[0].red;
        uint8_t* wanted = &target.colours[0].red;
        for (int k = 0; k < 768; ++k) {
          current[k] = static_cast<uint8_t>(k + shift);
          wanted[k] = static_cast<uint8_t>(k + shift + gap);
        }
        fade_state.delay = 1;
        fade_state.delay_count = 0;
        fade_begin(direction);
        fade_step_all(target);
        int wrong = 0;
        for (int k = 0; k < 768; ++k) {
          uint8_t c = static_cast<uint8_t>(k + shift), t = wanted[k];
          uint8_t expected = c;
          if (k >= 3 && direction == FadeDirection::out)
            expected = c == 0 ? 0 : c - 1;
          if (k >= 3 && direction == FadeDirection::in && c != t && uint8_t(c + 1) != t)
            expected = static_cast<uint8_t>(c + 1);
          if (current[k] != expected && ++wrong <= 3) {
            ADD_FAILURE() << (direction == FadeDirection::in ? "in" : "out") << ", channel " << k
                          << ": " << int(c) << " towards " << int(t) << " became "
                          << int(current[k]) << ", not " << int(expected);
          }
        }
        if (wrong > 0)
          return;
        // What it worked out is what the DAC holds, in the DAC's six bits.
        EXPECT_EQ(dac_colour(255)[2], current[767] & 0x3F);
      }
    }
  }
}

}  // namespace
