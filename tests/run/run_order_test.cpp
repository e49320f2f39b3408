// The run order as a whole on a virtual clock: its states, their frames, and its two ends.
#include "run/demo.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/pictures.h"
#include "pc/pc_layout.h"
#include "scenes/opening/listed_colours.h"
#include "tests/support/machine_test.h"
#include "video/fades.h"

namespace {

constexpr uint8_t escape = escape_scan_code;

class RunOrderTest : public MachineTest {
 protected:
  int run() { return pc.run(demo_main); }
  std::vector<std::pair<uint64_t, std::string>> trace;
  void SetUp() override {
    pc.hooks.state_entered = [this](uint64_t frame, const char* state) {
      trace.emplace_back(frame, state);
      end_ball_scroller(state);
    };
  }
  // The ball scroller runs until a key: Escape, held until its first key window, ends it there.
  void end_ball_scroller(const char* state) {
    if (std::string(state) == "ball-scroller")
      pc.key_event(escape);
  }
};

TEST_F(RunOrderTest, PlainRunWalksEveryStateAndEndsWithTheFarewell) {
  write_all_pictures();
  run();
  const std::vector<std::pair<uint64_t, std::string>> expected = {
      {0, "loading"},           {0, "stage-a"},        {1500, "stage-b"},
      {17475, "curtain-erase"}, {17730, "television"}, {25562, "television-fade"},
      {25662, "writer"},        {25896, "slide-in"},   {26220, "ball-scroller"},
      {26221, "final-fade"},    {26321, "quit"},
  };
  EXPECT_EQ(trace, expected);
  EXPECT_EQ(pc.video_mode(), video_mode_text);
  std::string farewell = output();
  EXPECT_EQ(std::count(farewell.begin(), farewell.end(), '\n'), 18);
  EXPECT_TRUE(errors().empty()) << errors();
  // The final fade leaves every colour the finale palette defines black.
  for (int index = 0; index <= 250; ++index) {
    EXPECT_EQ(dac_colour(index), (std::array<uint8_t, 3>{0, 0, 0})) << index;
  }
}

// What a run shows: its trace, and the screen and palette at every 50th retrace and at the end.
struct Seen {
  std::vector<std::pair<uint64_t, std::string>> trace;
  std::vector<std::vector<uint8_t>> frames;
  bool operator==(const Seen&) const = default;
};

void watch(host::VirtualPc& machine, Seen& seen) {
  machine.hooks.state_entered = [&machine, &seen](uint64_t frame, const char* state) {
    seen.trace.emplace_back(frame, state);
    if (std::string(state) == "ball-scroller")
      machine.key_event(escape);
  };
  machine.hooks.retrace_started = [&machine, &seen](uint64_t frame) {
    if (frame % 50 != 0)
      return;
    std::vector<uint8_t> shown(machine.screen(), machine.screen() + screen_bytes);
    shown.insert(shown.end(), machine.dac().begin(), machine.dac().end());
    seen.frames.push_back(std::move(shown));
  };
}

// Every record the run changes is given its start value again by the next run: a record left out
// of the start would make the second run begin where the first one ended.
TEST_F(RunOrderTest, ASecondRunInTheSameProcessPlaysAlike) {
  write_all_pictures();
  Seen first, second;
  watch(pc, first);
  ASSERT_EQ(run(), 0);
  host::VirtualClock second_clock;
  host::VirtualPc again(second_clock, directory, out, err);
  watch(again, second);
  ASSERT_EQ(again.run(demo_main), 0);
  host::install_machine(&pc);
  EXPECT_EQ(first.trace, second.trace);
  ASSERT_EQ(first.frames.size(), second.frames.size());
  for (size_t k = 0; k < first.frames.size(); ++k)
    ASSERT_EQ(first.frames[k], second.frames[k]) << "retrace " << (k + 1) * 50;
}

TEST_F(RunOrderTest, FadeStateBetweenTheScenes) {
  write_all_pictures();
  struct Seen {
    uint8_t step_count;
    uint16_t delay, delay_count;
    FadeDirection direction;
  };
  std::map<std::string, Seen> seen;
  pc.hooks.state_entered = [&](uint64_t, const char* state) {
    seen[state] = {fade_state.step_count, fade_state.delay, fade_state.delay_count,
                   fade_state.direction};
    end_ball_scroller(state);
  };
  run();
  // Stage A's 1500 fade calls, a multiple of the delay 3, end with the fade-out complete and the
  // delay count at 0, so that the delay of 1 set for the television starts clean.
  EXPECT_EQ(seen["stage-b"].step_count, 63);
  EXPECT_EQ(seen["stage-b"].delay_count, 0);
  EXPECT_EQ(seen["stage-b"].direction, FadeDirection::out);
  EXPECT_EQ(seen["television-fade"].delay, 1);
  EXPECT_EQ(seen["television-fade"].direction, FadeDirection::in);
  EXPECT_EQ(seen["writer"].step_count, 63);
  EXPECT_EQ(seen["writer"].direction, FadeDirection::out);
  for (uint8_t colour : listed_colours)
    EXPECT_EQ(fade_state.current.colours[colour].red, 0);
}

TEST_F(RunOrderTest, MissingPictureEndsInTextModeWithReturnCodeOneBeforeLaterFilesAreOpened) {
  write_all_pictures();
  std::filesystem::remove(directory / "velmarin.007");
  std::filesystem::remove(directory / "velmarin.008");  // would be named if it were opened
  std::vector<uint8_t> opens;
  pc.hooks.dos_called = [&](uint8_t function) {
    if (function == 0x3D)
      opens.push_back(function);
  };
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(opens.size(), 7u);  // 002, 001, 003, 004, 005, 006, then 007 fails
  EXPECT_EQ(pc.video_mode(), video_mode_text);
  EXPECT_TRUE(output().empty());
  std::string said = errors();
  EXPECT_NE(said.find("velmarin.007"), std::string::npos) << said;
  EXPECT_EQ(said.find("velmarin.008"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  // The six blocks loaded before stay allocated: DOS takes them back at the exit.
  host::VirtualClock other_clock;
  host::VirtualPc fresh(other_clock, directory, out, err);
  host::install_machine(&fresh);
  dos_resize_program(program_paragraphs);
  host::install_machine(&pc);
  int six_blocks = 0;
  for (uint8_t position : {1, 0, 2, 3, 4, 5})
    six_blocks += picture_bytes(position) / 16 + 1;
  EXPECT_EQ(fresh.free_paragraphs() - pc.free_paragraphs(), six_blocks);
  EXPECT_EQ(trace.back().second, "loading");
}

}  // namespace
