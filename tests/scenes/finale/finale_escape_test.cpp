// The finale's two roads for Escape, through the whole run order: the ball scroller takes the key
// and the final fade still runs, whether the key came during the scroller or the slide-ins.
#include <map>

#include "pc/pc_layout.h"
#include "run/demo.h"
#include "scenes/finale/ball_scroller.h"
#include "scenes/finale/slide_in.h"
#include "scenes/opening/curtain.h"
#include "scenes/opening/jump_scroller.h"
#include "scenes/opening/wave_logo.h"
#include "scenes/opening/writer.h"
#include "scenes/television/typewriter.h"
#include "tests/support/machine_test.h"

namespace {

class FinaleEscapeTest : public MachineTest {
 protected:
  void SetUp() override { write_all_pictures(); }
  // Runs the demo with Escape pressed `frames_into_it` frames after `state` began.
  void run_with_escape_in(const char* state, uint64_t frames_into_it) {
    pc.hooks.state_entered = [&](uint64_t frame, const char* entered_state) {
      entered[entered_state] = frame;
    };
    pc.hooks.retrace_started = [&, state, frames_into_it](uint64_t frame) {
      auto found = entered.find(state);
      if (found != entered.end() && frame == found->second + frames_into_it)
        pc.key_event(0x01);
    };
    pc.run(demo_main);
  }
  // After the scroller has ended: the final fade's 100 frames to black, then the way out.
  void expect_final_fade_then_quit() {
    ASSERT_TRUE(entered.count("final-fade")) << "Escape quit instead of ending the scroller";
    EXPECT_EQ(entered["quit"] - entered["final-fade"], 100u);
    EXPECT_EQ(pc.video_mode(), video_mode_text);
    EXPECT_FALSE(output().empty()) << "the farewell text";
    for (int index = 0; index <= 250; ++index)
      ASSERT_EQ(dac_colour(index), (std::array<uint8_t, 3>{0, 0, 0})) << index;
  }
  std::map<std::string, uint64_t> entered;  // state -> the frame it began in
};

TEST_F(FinaleEscapeTest, EscapeDuringTheBallScrollerEndsItInThatFrame) {
  run_with_escape_in("ball-scroller", 200);
  expect_final_fade_then_quit();
  EXPECT_EQ(entered["final-fade"] - entered["ball-scroller"], 200u);
}

// The slide-ins leave the line masked; the press waits at the interrupt controller until the
// scroller's first key window.
TEST_F(FinaleEscapeTest, EscapeDuringTheSlideInsEndsTheScrollerAfterItsFirstFrame) {
  run_with_escape_in("slide-in", 100);
  expect_final_fade_then_quit();
  const uint64_t slide_frames =
      4 * ((slide_passes + slide_passes_per_retrace - 1) / slide_passes_per_retrace);
  EXPECT_EQ(entered["ball-scroller"] - entered["slide-in"], slide_frames);
  EXPECT_EQ(entered["final-fade"] - entered["ball-scroller"], 1u);
}

}  // namespace
