// The jumping scroller frame by frame: its start slots, the letters' entry at the right, the
// refill's phase back-off, the bounce table's wrap, the writer cues and the end of the text.
#include "scenes/opening/jump_scroller.h"

#include "content/fonts.h"
#include "content/motion_tables.h"
#include "content/texts.h"
#include "tests/scenes/opening/opening_fixture.h"

namespace {

class JumpScrollerTest : public OpeningTest {
 protected:
  // Every slot parked well to the right, blank, so that one slot can be watched alone.
  void park_slots() {
    for (LetterSlot& slot : jump_scroller.slots)
      slot = {&jumping_blank, 260, 0, 0, 0};
  }
  static const Glyph& glyph_of(uint8_t code) { return *jumping_font.glyphs[code]; }
};

TEST_F(JumpScrollerTest, FirstFrameDrawsSlotZeroAtMinusTwoOnRow79WithLeftClipTwo) {
  pattern_screen();
  EXPECT_TRUE(jump_scroller_frame());
  EXPECT_EQ(frames(), 1u);  // the key window's retrace
  const LetterSlot& slot = jump_scroller.slots[0];
  EXPECT_EQ(slot.x, -2);
  EXPECT_EQ(slot.left_clip, 2);
  EXPECT_EQ(slot.right_clip, 0);
  EXPECT_EQ(slot.bounce_index, 15);  // entry 14 (78) used
  // The blank glyph, 23 columns of it from screen column 0, rows 79-96.
  for (int x = 0; x <= 22; ++x) {
    for (int y = 79; y <= 96; ++y)
      ASSERT_EQ(pixel(x, y), 0) << x << "," << y;
    EXPECT_EQ(pixel(x, 97), patterned(x, 97)) << x;
  }
  EXPECT_EQ(pixel(22, 78), patterned(22, 78));
  // Slot 12's blank glyph at x = 310, entry 2 (66): past column 319 its rows run on into columns
  // 0-14 of the rows below, 68-85, which the band's black hides.
  EXPECT_EQ(pixel(319, 67), 0);
  EXPECT_EQ(pixel(0, 67), patterned(0, 67));
  EXPECT_EQ(pixel(0, 68), 0);
  EXPECT_EQ(pixel(14, 78), 0);
  EXPECT_EQ(pixel(15, 78), patterned(15, 78));
  // Slot 1 starts at 26 with entry 13 (81): drawn from column 24 at row 82.
  EXPECT_EQ(jump_scroller.slots[1].x, 24);
  EXPECT_EQ(pixel(23, 82), patterned(23, 82));
  EXPECT_EQ(pixel(24, 82), 0);
  EXPECT_EQ(pixel(24, 81), patterned(24, 81));
}

TEST_F(JumpScrollerTest, SlotKTakesTheTextsLetterKInFrame13kPlus12AtTheRightEdge) {
  for (int frame = 1; frame <= 13 * 12 + 12; ++frame) {
    ASSERT_TRUE(jump_scroller_frame());
    for (int k = 0; k < letter_slot_count; ++k) {
      const LetterSlot& slot = jump_scroller.slots[k];
      if (frame == 13 * k && k > 0) {
        // Reaching x = 0 counts as past the left edge already.
        EXPECT_EQ(slot.x, 0) << k;
        EXPECT_EQ(slot.left_clip, 2) << k;
      }
      if (frame < 13 * k + 12) {
        ASSERT_EQ(slot.glyph, &jumping_blank) << "slot " << k << " frame " << frame;
      } else if (frame == 13 * k + 12) {
        EXPECT_EQ(slot.glyph, jumping_font.glyphs[scroll_text[k]]) << k;
        EXPECT_EQ(slot.x, 317) << k;
        EXPECT_EQ(slot.right_clip, 24) << k;  // one column shows
        EXPECT_EQ(slot.left_clip, 0) << k;
      }
    }
  }
  EXPECT_EQ(jump_scroller.cursor, letter_slot_count);
}

TEST_F(JumpScrollerTest, FirstLetterShowsOneColumnAtX317OnRow88InFrame12) {
  pattern_screen();
  for (int frame = 1; frame <= 11; ++frame)
    jump_scroller_frame();
  std::vector<uint8_t> before = screen_now();
  jump_scroller_frame();
  EXPECT_EQ(jump_scroller.slots[0].bounce_index, 12);  // entry 11 (87) used
  const Glyph& glyph = glyph_of(scroll_text[0]);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 313; x < screen_width; ++x) {
      uint8_t expected = before[screen_offset(x, y)];
      if (x == 317 && y >= 88 && y < 88 + 18)
        expected = glyph.pixels[(y - 88) * glyph.width];  // the glyph's column 0
      ASSERT_EQ(pixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(JumpScrollerTest, ASlotAtTheLeftLimitOrBeyondIsRefilledOthersMoveOn) {
  struct Case {
    int16_t x;
    bool refilled;
  };
  const Case cases[] = {{-19, false}, {-20, false}, {-21, true}, {-22, true}, {-300, true}};
  for (const Case& c : cases) {
    jump_scroller = jump_scroller_start;
    park_slots();
    jump_scroller.slots[0] = {jumping_font.glyphs['A'], c.x, 30, 0, 20};
    jump_scroller_frame();
    const LetterSlot& slot = jump_scroller.slots[0];
    if (c.refilled) {
      EXPECT_EQ(slot.glyph, jumping_font.glyphs[scroll_text[0]]) << c.x;
      EXPECT_EQ(slot.x, 317) << c.x;
      EXPECT_EQ(slot.left_clip, 0) << c.x;
      EXPECT_EQ(jump_scroller.cursor, 1) << c.x;
    } else {
      EXPECT_EQ(slot.glyph, jumping_font.glyphs['A']) << c.x;
      EXPECT_EQ(slot.x, c.x - 2) << c.x;
      EXPECT_EQ(slot.left_clip, 22) << c.x;
      EXPECT_EQ(jump_scroller.cursor, 0) << c.x;
    }
  }
}

TEST_F(JumpScrollerTest, RefillMovesThePhase14EntriesBackOnThe65EntryCycle) {
  struct Case {
    uint16_t before, after;
  };
  // The end mark's index 65 counts as 0; from 0 the count wraps to 64.
  const Case cases[] = {{65, 51}, {1, 52}, {0, 51}, {14, 0}, {15, 1}, {13, 64}, {40, 26}};
  for (const Case& c : cases) {
    jump_scroller = jump_scroller_start;
    park_slots();
    jump_scroller.slots[0] = {&jumping_blank, -21, c.before, 0, 0};
    jump_scroller_frame();
    // The refilled slot is drawn in the same frame with the entry it was given.
    EXPECT_EQ(jump_scroller.slots[0].bounce_index, c.after + 1) << c.before;
  }
}

TEST_F(JumpScrollerTest, BounceIndex64IsUsedThenStoredAs65ThenTheEndMarkSendsItToEntryZero) {
  park_slots();
  pattern_screen();
  jump_scroller.slots[0] = {&jumping_blank, 102, 64, 0, 0};
  jump_scroller_frame();
  EXPECT_EQ(jump_scroller.slots[0].bounce_index, 65);
  const int row_64 = bounce_table[64] + 1;  // 58
  EXPECT_EQ(row_64, 58);
  EXPECT_EQ(pixel(100, row_64 - 1), patterned(100, row_64 - 1));
  EXPECT_EQ(pixel(100, row_64), 0);
  EXPECT_EQ(pixel(100, row_64 + 17), 0);
  EXPECT_EQ(pixel(100, row_64 + 18), patterned(100, row_64 + 18));
  pattern_screen();
  jump_scroller_frame();
  EXPECT_EQ(jump_scroller.slots[0].bounce_index, 1);
  const int row_0 = bounce_table[0] + 1;  // 61
  EXPECT_EQ(row_0, 61);
  EXPECT_EQ(pixel(98, row_0 - 1), patterned(98, row_0 - 1));
  EXPECT_EQ(pixel(98, row_0), 0);
  EXPECT_EQ(pixel(98, row_0 + 17), 0);
  EXPECT_EQ(pixel(98, row_0 + 18), patterned(98, row_0 + 18));
}

// Nothing erases a letter's last image when its slot is refilled: whatever of it the letter still
// draws at the left edge in its last frame stays there. Every glyph of the font, sinking and
// rising at the bounce's steepest, must leave the black band black.
TEST_F(JumpScrollerTest, ALetterThatHasLeftTheScreenLeavesNothingAtTheLeftEdge) {
  constexpr int watched_columns = 30;  // the parked slots stay far to the right of these
  for (const char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ.")) {
    for (const uint16_t bounce_index : {0, 11, 30}) {
      jump_scroller = jump_scroller_start;
      park_slots();
      for (uint16_t y = 0; y < screen_height; ++y) {
        for (uint16_t x = 0; x < watched_columns; ++x)
          screen_write(screen_offset(x, y), 0);
      }
      const Glyph* glyph = &glyph_of(static_cast<uint8_t>(c));
      jump_scroller.slots[0] = {glyph, 1, bounce_index, 0, 0};
      for (int frame = 0; frame < 12; ++frame)  // x = -1 ... -21, then the refill
        ASSERT_TRUE(jump_scroller_frame());
      ASSERT_EQ(jump_scroller.slots[0].x, 317);
      int left = 0, first_x = -1, first_y = -1;
      for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < watched_columns; ++x) {
          if (pixel(x, y) != 0 && left++ == 0) {
            first_x = x;
            first_y = y;
          }
        }
      }
      EXPECT_EQ(left, 0) << "'" << c << "' from bounce entry " << bounce_index << " leaves " << left
                         << " pixels, the first at (" << first_x << ", " << first_y << ")";
    }
  }
}

TEST(BounceTable, SixtyFiveRowsOfOneCurveAndTheEndMark) {
  const uint8_t expected[bounce_entries] = {
      60, 63, 66, 69, 72, 75, 78, 81, 84, 87, 90, 87, 84, 81, 78, 75, 72, 69, 66, 63, 60, 57,
      54, 51, 48, 45, 42, 39, 36, 33, 30, 28, 26, 24, 22, 20, 18, 16, 14, 13, 12, 11, 10, 10,
      11, 12, 13, 14, 16, 18, 20, 22, 24, 26, 28, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57};
  for (unsigned i = 0; i < bounce_entries; ++i)
    EXPECT_EQ(bounce_table[i], expected[i]) << i;
  EXPECT_EQ(bounce_table[bounce_entries], 0);
}

TEST_F(JumpScrollerTest, AWriterCueRunsAWholeSegmentThenTheSameSlotTakesTheNextByte) {
  park_slots();
  jump_scroller.cursor = 245;  // the first code 1
  jump_scroller.slots[4] = {&jumping_blank, -21, 30, 0, 0};
  pattern_screen();
  EXPECT_TRUE(jump_scroller_frame());
  EXPECT_EQ(writer.cursor, 70);  // the writer's first segment
  EXPECT_EQ(frames(), 609u + 1u);
  EXPECT_EQ(jump_scroller.slots[4].glyph, jumping_font.glyphs[scroll_text[246]]);
  EXPECT_EQ(jump_scroller.slots[4].x, 317);
  EXPECT_EQ(jump_scroller.cursor, 247);
}

TEST_F(JumpScrollerTest, TheEndOfTheTextReturnsAtOnceWithoutDrawingTheRestOrWaiting) {
  park_slots();
  jump_scroller.cursor = scroll_text_size - 1;  // the terminator
  jump_scroller.slots[3] = {&jumping_blank, -21, 30, 0, 0};
  jump_scroller.slots[5] = {&jumping_blank, 100, 0, 0, 0};
  pattern_screen();
  EXPECT_FALSE(jump_scroller_frame());
  EXPECT_EQ(frames(), 0u);
  // Slots 0-2 were moved and drawn, slots 3-12 not.
  EXPECT_EQ(jump_scroller.slots[2].x, 258);
  EXPECT_EQ(jump_scroller.slots[3].x, -21);
  EXPECT_EQ(jump_scroller.slots[5].x, 100);
  EXPECT_EQ(pixel(258, 61), 0);
  EXPECT_EQ(pixel(98, 61), patterned(98, 61));
}

}  // namespace
