// The whole television scene on the television text the demo carries: its length, its fade-in,
// where it leaves the screen and the keyboard line, and Escape while it fades in.
#include "scenes/television/television.h"

#include "content/palettes.h"
#include "content/texts.h"
#include "tests/scenes/television/television_fixture.h"

namespace {

struct TextCounts {
  int typed = 0, line_breaks = 0, picture_commands = 0, blank_commands = 0;
};

// Reads the text as its structure says, independently of the typewriter.
TextCounts count_text() {
  TextCounts counts;
  for (unsigned i = 0; television_text[i] != 0; ++i) {
    uint8_t code = television_text[i];
    if (code == 13) {
      ++counts.line_breaks;
    } else if (code == 1) {
      uint8_t argument = television_text[++i];
      ++(argument >= 2 && argument <= 7 ? counts.picture_commands : counts.blank_commands);
    } else {
      ++counts.typed;
    }
  }
  return counts;
}

class TelevisionRunTest : public TelevisionTest {
 protected:
  void SetUp() override {
    TelevisionTest::SetUp();
    screen_fill(set_rows * screen_width, (screen_height - set_rows) * screen_width,
                77);  // rows the scene must not touch
    before = screen();
  }
  std::vector<uint8_t> before;
};

TEST_F(TelevisionRunTest, LastsItsFadeInThreeFramesACharacterAndFiftyAPicture) {
  TextCounts counts = count_text();
  EXPECT_EQ(counts.typed, 2394);
  EXPECT_EQ(counts.line_breaks, 115);
  EXPECT_EQ(counts.picture_commands, 11);
  EXPECT_EQ(counts.blank_commands, 2);

  std::vector<uint8_t> after_fade_in;
  pc.hooks.retrace_started = [&](uint64_t frame) {
    if (frame == 100)
      after_fade_in = screen();
  };
  mask_keyboard_line();
  EXPECT_EQ(exit_code_of(television_run), -1) << "returns at the end of its text";
  EXPECT_EQ(pc.retraces(), 100u + 3 * counts.typed + 50 * counts.picture_commands);
  EXPECT_EQ(pc.retraces(), 7832u);
  EXPECT_EQ(typewriter.cursor, 2535);

  // Nothing is typed during the fade-in: the set as its picture draws it.
  ASSERT_EQ(after_fade_in.size(), screen_bytes);
  for (int offset = 0; offset < picture_bytes(television_picture); ++offset)
    ASSERT_EQ(after_fade_in[offset], picture_byte(television_picture, offset)) << offset;

  // The last command shows velmarin.006 and the scene ends with it; rows 170-199 stay.
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      uint8_t expected = in_window(x, y) ? channel_pixel(6, x, y)
                         : y < set_rows  ? picture_byte(television_picture, screen_offset(x, y))
                                         : before[screen_offset(x, y)];
      ASSERT_EQ(pixel(x, y), expected) << x << ", " << y;
    }
  }
  EXPECT_EQ(pc.interrupt_mask() & keyboard_line, 0) << "the line is left open";
}

// A fade-in from black stops each channel one below its target (a target of 0 stays 0).
TEST_F(TelevisionRunTest, FadesTheSetInFromBlack) {
  fade_state.step_count = 63;  // what stage A leaves; the scene starts its own fade
  fade_state.direction = FadeDirection::out;
  std::array<uint8_t, 3> colour_29_at_frame_1{};
  pc.hooks.retrace_started = [&](uint64_t frame) {
    if (frame == 1)
      colour_29_at_frame_1 = dac_colour(29);
  };
  exit_code_of(television_run);
  EXPECT_EQ(fade_state.step_count, 63);
  const Colour& glass = television_palette.colours[29];
  EXPECT_EQ(colour_29_at_frame_1,
            (std::array<uint8_t, 3>{uint8_t(glass.red > 1), uint8_t(glass.green > 1),
                                    uint8_t(glass.blue > 1)}))
      << "one step in the first frame";
  for (int index = 1; index < 256; ++index) {
    const Colour& target = television_palette.colours[index];
    auto faded = [](uint8_t t) { return static_cast<uint8_t>(t == 0 ? 0 : t - 1); };
    EXPECT_EQ(dac_colour(index),
              (std::array<uint8_t, 3>{faded(target.red), faded(target.green), faded(target.blue)}))
        << index;
  }
  EXPECT_EQ(dac_colour(0), (std::array<uint8_t, 3>{0, 0, 0}));
}

// The line is masked through the fade-in, so the press waits at the interrupt controller until
// the first character's third wait is over; the poll that follows quits.
TEST_F(TelevisionRunTest, EscapeDuringTheFadeInQuitsAfterTheFirstCharactersThreeFrames) {
  guard_keyboard();
  pc.hooks.retrace_started = [&](uint64_t frame) {
    if (frame == 40)
      pc.key_event(0x01);
  };
  EXPECT_EQ(exit_code_of(television_run), 0);
  EXPECT_EQ(pc.retraces(), 103u);
  EXPECT_EQ(typewriter.cursor, 6) << "five line breaks and one character";
  EXPECT_EQ(pc.video_mode(), video_mode_text);
  EXPECT_FALSE(output().empty()) << "the farewell text";
}

}  // namespace
