// The ball scroller frame by frame: its start over the band, when each slot takes which character,
// the text's loop, the colours it passes in front of, what the letters replace, and the key that
// ends it.
#include "scenes/finale/ball_scroller.h"

#include <vector>

#include "content/fonts.h"
#include "content/texts.h"
#include "pc/pc_layout.h"
#include "system/keyboard_guard.h"
#include "tests/support/machine_test.h"

namespace {

class BallScrollerTest : public MachineTest {
 protected:
  void SetUp() override {
    bios_set_mode(video_mode_graphics);
    screen_fill(0, screen_bytes, 200);  // a background colour everywhere
  }

  struct Refill {
    uint64_t frame;
    int slot;
    const Glyph* glyph;  // the ball font glyph the slot took
    bool operator==(const Refill&) const = default;
  };
  // Runs `frames` frames of `text` and lists the refills: a slot that moved other than one column
  // left took a character.
  std::vector<Refill> run_frames(const uint8_t* text, uint64_t frames) {
    std::vector<Refill> refills;
    for (uint64_t frame = 1; frame <= frames; ++frame) {
      BallScrollerState before = ball_scroller;
      ball_scroller_frame(text);
      for (int k = 0; k < ball_slot_count; ++k) {
        const BallSlot& slot = ball_scroller.slots[k];
        if (slot.x == before.slots[k].x - 1 && slot.glyph == before.slots[k].glyph)
          continue;
        EXPECT_EQ(slot.x, 271) << "slot " << k << " in frame " << frame;
        refills.push_back({frame, k, slot.glyph});
      }
    }
    return refills;
  }
  // Band rows 40-57: the columns holding colour 0 in row `y`, as [first, last], or {-1, -1}.
  std::pair<int, int> zero_columns(int y) {
    int first = -1, last = -1;
    for (int x = 0; x < screen_width; ++x) {
      if (pixel(x, y) == 0) {
        first = first < 0 ? x : first;
        last = x;
      }
    }
    return {first, last};
  }
};

// The slots start with the jumping font's blank glyph (25 x 18, colour 0), which clears the band
// before the first ball letter comes.
TEST_F(BallScrollerTest, TheFirstFramesClearTheBandWithTheJumpingFontsBlank) {
  const uint8_t text[] = {'A', 0};
  ball_scroller_frame(text);
  for (int y = 38; y <= 59; ++y) {
    SCOPED_TRACE(y);
    bool band = y >= 40 && y <= 57;
    EXPECT_EQ(zero_columns(y), band ? std::pair(53, 287) : std::pair(-1, -1));
  }
  for (int frame = 2; frame <= 7; ++frame)
    ball_scroller_frame(text);
  EXPECT_EQ(zero_columns(40), std::pair(47, 287));
  EXPECT_EQ(zero_columns(57), std::pair(47, 287));
  EXPECT_EQ(ball_scroller.slots[0].x, 47);
  EXPECT_EQ(ball_scroller.slots[0].glyph, &jumping_blank) << "not refilled yet";
}

// Slot k first takes a character in frame 8 + 15k; the slots take the text in slot order, one
// character every 15 frames, each slot again 225 frames after its last.
TEST_F(BallScrollerTest, ANewCharacterEveryFifteenFramesInSlotOrder) {
  const uint8_t text[] = "ABCDEFGHIJKLMNOPQRSTUVWYZ";
  std::vector<Refill> expected;
  for (int i = 0; i < 25; ++i)
    expected.push_back({8 + 15u * i, i % 15, ball_font.glyphs[text[i]]});
  EXPECT_EQ(run_frames(text, 8 + 15 * 24), expected);
}

// The terminator sends the cursor back and the first byte is taken in its place at once, so the
// text runs as a loop in which no slot ever takes the terminator.
TEST_F(BallScrollerTest, TheTextLoopsPastItsTerminatorAtOnce) {
  struct Case {
    const char* what;
    std::vector<uint8_t> text;
  };
  const Case cases[] = {
      {"two letters", {'A', 'B', 0}},
      {"a space first", {' ', 'Q', 'Z', 0}},
      {"one letter", {'K', 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ball_scroller = ball_scroller_start;
    size_t length = c.text.size() - 1;
    std::vector<Refill> refills = run_frames(c.text.data(), 8 + 15 * 9);
    ASSERT_EQ(refills.size(), 10u);
    for (size_t i = 0; i < refills.size(); ++i)
      EXPECT_EQ(refills[i].glyph, ball_font.glyphs[c.text[i % length]]) << "refill " << i;
  }
}

// The text the demo carries: 18 spaces, so the first letter enters in frame 278; after its 359th
// byte the 360th character is its first again.
TEST_F(BallScrollerTest, TheBallTextsFirstLetterEntersInFrame278AndTheTextLoops) {
  std::vector<Refill> refills = run_frames(ball_text, 8 + 15 * 361);
  ASSERT_EQ(refills.size(), 362u);
  auto first_letter = std::find_if(refills.begin(), refills.end(), [](const Refill& refill) {
    return refill.glyph != &ball_blank;
  });
  ASSERT_NE(first_letter, refills.end());
  EXPECT_EQ(first_letter->frame, 278u);
  for (size_t i = 0; i < refills.size(); ++i)
    ASSERT_EQ(refills[i].glyph, ball_font.glyphs[ball_text[i % 359]]) << "refill " << i;
}

// The colours the letters pass in front of: 0-12, 128-255 (below 13 as signed bytes) and 31.
TEST(BallBackground, CoversTheLowTheHighAndColour31) {
  const struct {
    int colour;
    bool background;
  } cases[] = {{0, true},   {12, true},   {13, false}, {30, false}, {31, true},
               {32, false}, {127, false}, {128, true}, {200, true}, {255, true}};
  for (const auto& c : cases)
    EXPECT_EQ(ball_background.is_background[c.colour], c.background) << "colour " << c.colour;
  int count = 0;
  for (bool background : ball_background.is_background)
    count += background;
  EXPECT_EQ(count, 13 + 128 + 1);
}

// A letter writes only over background colours: below 13 as a signed byte, or 31. Looked at once
// every slot shows a letter, when the letters' cells no longer overlap the blank glyphs.
TEST_F(BallScrollerTest, ALetterReplacesOnlyBackgroundPixels) {
  struct Case {
    int column, row;  // in the letter's cell
    uint8_t under;
    bool replaced;
  };
  const Case cases[] = {
      {2, 2, 200, true},   {4, 5, 13, false}, {5, 6, 31, true},     {6, 7, 12, true},
      {7, 8, 127, false},  {8, 9, 128, true}, {9, 10, 30, false},   {10, 11, 0, true},
      {11, 12, 32, false}, {0, 0, 20, false}, {14, 14, 100, false},
  };
  const uint8_t text[] = {'A', 0};
  run_frames(text, 300);
  const int x = ball_scroller.slots[0].x - 1;  // where the next frame draws slot 0
  ASSERT_EQ(x, 203);
  for (const Case& c : cases)
    screen_write(screen_offset(x + c.column, 40 + c.row), c.under);
  ball_scroller_frame(text);
  const Glyph& glyph = *ball_font.glyphs['A'];
  ASSERT_EQ(glyph.width, 15);
  ASSERT_EQ(glyph.rows, 15);
  for (int row = 0; row < 15; ++row) {
    for (int column = 0; column < 15; ++column) {
      const Case* placed = nullptr;
      for (const Case& c : cases)
        placed = c.column == column && c.row == row ? &c : placed;
      uint8_t ink = glyph.pixels[row * 15 + column];
      uint8_t expected = placed && !placed->replaced ? placed->under : ink;
      ASSERT_EQ(pixel(x + column, 40 + row), expected) << column << ", " << row;
    }
  }
}

// Every frame equals drawing each slot in turn over the whole of its glyph, pixel by pixel, on a
// band of mixed colours: where the blanks overlap, while they give way to letters and spaces, and
// after the last blank is gone.
TEST_F(BallScrollerTest, EachFrameIsEverySlotDrawnInTurnOverItsWholeGlyph) {
  uint32_t noise = 12345;
  for (int y = 38; y < 60; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      noise = noise * 1103515245u + 12345u;
      uint8_t colour = static_cast<uint8_t>(noise >> 16);
      if (noise >> 30 == 0)
        colour = 0;  // some of the blank's own colour already there
      screen_write(screen_offset(x, y), colour);
    }
  }
  const uint8_t text[] = {'A', ' ', 'B', 'C', ' ', ' ', 'D', 0};
  for (int frame = 1; frame <= 260; ++frame) {
    std::vector<uint8_t> expected = screen_now();
    ball_scroller_frame(text);
    for (const BallSlot& slot : ball_scroller.slots) {
      const Glyph& glyph = *slot.glyph;
      for (int row = 0; row < glyph.rows; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
          uint8_t& shown = expected[screen_offset(slot.x + column, 40 + row)];
          if (ball_background.is_background[shown])
            shown = glyph.pixels[row * glyph.width + column];
        }
      }
    }
    ASSERT_EQ(screen_now(), expected) << "frame " << frame;
  }
}

// Each frame ends in a key window; any key the BIOS then has ends the scroller, taken from the
// queue. With the key filter only Escape gets there.
TEST_F(BallScrollerTest, EndsInTheFrameAKeyReachesTheBios) {
  struct Case {
    const char* what;
    std::vector<std::pair<uint64_t, uint8_t>> presses;  // (frame, scan code); frame 0: before
    uint64_t frames;
  };
  const Case cases[] = {
      {"Escape waiting at the controller from before", {{0, 0x01}}, 1},
      {"Escape in frame 30", {{30, 0x01}}, 30},
      {"other keys dropped, Escape after", {{5, 0x1E}, {9, 0x39}, {9, 0xB9}, {40, 0x01}}, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    guard_keyboard();  // masks the line, as the slide-ins leave it
    uint64_t start = pc.retraces();
    for (const auto& [frame, code] : c.presses) {
      if (frame == 0)
        pc.key_event(code);
    }
    pc.hooks.retrace_started = [&](uint64_t frame) {
      for (const auto& [at, code] : c.presses) {
        if (at != 0 && frame == start + at)
          pc.key_event(code);
      }
    };
    ball_scroller_run();
    pc.hooks.retrace_started = nullptr;
    EXPECT_EQ(pc.retraces() - start, c.frames);
    EXPECT_EQ(pc.bios_queue_length(), 0u) << "the key is taken";
    EXPECT_NE(pc.interrupt_mask() & keyboard_line, 0) << "the key window closed again";
    restore_keyboard_vector();
  }
}

}  // namespace
