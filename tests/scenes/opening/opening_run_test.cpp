// The opening scene inside the whole run order: the frames at which its states begin, the slots
// whose refill hands over to the writer, and where an Escape pressed at any moment takes effect.
#include <map>
#include <set>

#include "content/motion_tables.h"
#include "content/texts.h"
#include "run/demo.h"
#include "tests/scenes/opening/opening_fixture.h"
#include "video/fades.h"

namespace {

constexpr uint8_t escape = 0x01, escape_released = 0x81;

// Frames of the opening: stage A, then the scroller's frames around the writer's segments.
constexpr uint64_t stage_a_frames = 1500;
// Letter n of the text (not counting the code 1 bytes) enters slot n % 13 in scroller frame
// 13 (n % 13) + 12 + 170 (n / 13). The refills that meet the code 1 bytes are those for letters
// 245 (slot 11, frame 3215), 842 (slot 10, frame 11022) and 1105 (slot 0, frame 14462, the
// frame that meets the terminator and ends the scroller without waiting).
constexpr uint64_t segment_frames[3] = {609, 365, 540};
constexpr uint64_t writer_begins[3] = {
    stage_a_frames + 3215 - 1,
    stage_a_frames + 11022 - 1 + 609,
    stage_a_frames + 14462 - 1 + 609 + 365,
};
constexpr uint64_t curtain_erase_begins = writer_begins[2] + 540;

class OpeningRunTest : public OpeningTest {
 protected:
  void SetUp() override {
    write_all_pictures();
    pc.hooks.state_entered = [this](uint64_t frame, const char* state) {
      if (!entered.count(state))
        entered[state] = frame;
    };
  }
  std::map<std::string, uint64_t> entered;
};

TEST_F(OpeningRunTest, StatesBeginAtTheirFramesAndTheWriterIsCalledFromSlots11_10And0) {
  ASSERT_EQ(curtain_erase_begins, 17475u);
  // Watched at each retrace during a writer segment: the scroller's cursor stands just past the
  // code 1 it read, and the one slot at the left limit is the one being refilled.
  struct Seen {
    uint64_t first = 0, last = 0;
    std::set<int> refilling;
  };
  std::map<uint16_t, Seen> during;
  bool rows_cleared_at_television = false;
  pc.hooks.retrace_started = [&](uint64_t frame) {
    uint16_t cursor = jump_scroller.cursor;
    if (cursor != 246 && cursor != 844 && cursor != 1108)
      return;
    if (frame <= stage_a_frames || entered.count("curtain-erase"))
      return;
    Seen& seen = during[cursor];
    if (seen.first == 0)
      seen.first = frame;
    seen.last = frame;
    for (int k = 0; k < letter_slot_count; ++k) {
      if (jump_scroller.slots[k].x <= -21)
        seen.refilling.insert(k);
    }
  };
  pc.hooks.state_entered = [&](uint64_t frame, const char* state) {
    if (!entered.count(state))
      entered[state] = frame;
    if (std::string(state) == "ball-scroller")
      pc.key_event(escape);  // it runs until a key
    if (std::string(state) == "television") {
      rows_cleared_at_television = true;
      for (int y = 116; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x)
          rows_cleared_at_television = rows_cleared_at_television && pixel(x, y) == 0;
      }
    }
  };
  pc.run(demo_main);
  EXPECT_EQ(entered["stage-a"], 0u);
  EXPECT_EQ(entered["stage-b"], stage_a_frames);
  EXPECT_EQ(entered["curtain-erase"], curtain_erase_begins);
  EXPECT_EQ(entered["television"], curtain_erase_begins + 255);
  EXPECT_TRUE(rows_cleared_at_television);
  struct Call {
    uint16_t cursor;
    int slot;
  };
  const Call calls[] = {{246, 11}, {844, 10}, {1108, 0}};
  for (int i = 0; i < 3; ++i) {
    const Seen& seen = during[calls[i].cursor];
    EXPECT_EQ(seen.refilling, std::set<int>{calls[i].slot}) << "writer call " << i + 1;
    EXPECT_EQ(seen.first, writer_begins[i] + 1) << "writer call " << i + 1;
    EXPECT_EQ(seen.last, writer_begins[i] + segment_frames[i]) << "writer call " << i + 1;
  }
  // The fourth segment types 78 characters on the finale's black screen.
  EXPECT_EQ(writer.cursor, writer_text_size);
  EXPECT_EQ(entered["slide-in"] - entered["writer"], 78u * 3);
}

// Nothing erases a letter's last image at the left edge when its slot is refilled, so in every
// frame screen column 1 must hold, above the curtain, nothing but the rows a letter drew there in
// that frame: anything else was left behind. Watched over the whole scroll up to the writer's
// first call.
TEST_F(OpeningRunTest, TheLeftEdgeHoldsOnlyWhatTheLettersDrawThereEachFrame) {
  constexpr int column = 1, curtain_top = 116;
  int frames_with_trail = 0;
  pc.hooks.retrace_started = [&](uint64_t frame) {
    if (frame <= stage_a_frames)
      return;
    if (frame == writer_begins[0])
      pc.key_event(escape);
    if (frame >= writer_begins[0])
      return;
    bool drawn[curtain_top] = {};
    for (const LetterSlot& slot : jump_scroller.slots) {
      const int first = slot.x + slot.left_clip;
      const int last = slot.x + slot.glyph->width - slot.right_clip - 1;
      if (first > column || column > last)
        continue;
      const int top = bounce_table[slot.bounce_index - 1] + 1;  // the entry used this frame
      for (int y = top; y < top + slot.glyph->rows && y < curtain_top; ++y)
        drawn[y] = true;
    }
    int left = 0, first_row = -1;
    for (int y = 0; y < curtain_top; ++y) {
      if (!drawn[y] && pixel(column, y) != 0 && left++ == 0)
        first_row = y;
    }
    if (left > 0 && frames_with_trail++ < 5)
      ADD_FAILURE() << "frame " << frame << ": " << left << " pixels left at column " << column
                    << ", the first on row " << first_row;
  };
  pc.run(demo_main);
  EXPECT_EQ(frames_with_trail, 0);
}

TEST_F(OpeningRunTest, EscapeActsAtTheNextKeyCheckOfTheScrollerOrTheWriter) {
  struct Case {
    const char* when;
    uint64_t pressed, quits;
  };
  const Case cases[] = {
      // Held at the interrupt controller until the scroller's first key window.
      {"stage A, early", 100, stage_a_frames + 1},
      {"stage A, last frame", stage_a_frames, stage_a_frames + 1},
      // The scroller's only wait is its key window: the press comes in and quits at once.
      {"scroller", 2000, 2000},
      // A character's three frames: the key window is the third.
      {"writer, first character", writer_begins[0] + 1, writer_begins[0] + 3},
      {"writer, second segment", writer_begins[1] + 70, writer_begins[1] + 72},
      // The pause before the mirror wipe polls nothing; the scroller's next frame does.
      {"writer's pause", writer_begins[0] + 63 * 3 + 50, writer_begins[0] + segment_frames[0] + 1},
      {"writer's fold wipe", writer_begins[1] + 55 * 3 + 150, writer_begins[1] + 365 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    entered.clear();
    host::VirtualClock fresh_clock;
    host::VirtualPc fresh(fresh_clock, directory, out, err);
    fresh.hooks.state_entered = pc.hooks.state_entered;
    fresh.hooks.retrace_started = [&fresh, &c](uint64_t now) {
      if (now == c.pressed)
        fresh.key_event(escape);
      if (now == c.pressed + 5)
        fresh.key_event(escape_released);
    };
    fresh.run(demo_main);
    host::install_machine(&pc);
    EXPECT_EQ(entered["quit"], c.quits);
    EXPECT_FALSE(entered.count("curtain-erase"));
  }
}

}  // namespace
