// The writer's four segments as the demo calls them: how long each takes, where it leaves its
// position, where its letters land, and when it lets Escape in.
#include "scenes/opening/writer.h"

#include "content/fonts.h"
#include "content/texts.h"
#include "system/keyboard_guard.h"
#include "system/pacing.h"
#include "tests/scenes/opening/opening_fixture.h"

namespace {

constexpr uint8_t escape = 0x01;

class WriterTest : public OpeningTest {
 protected:
  bool quits(void (*routine)()) { return exit_code_of(routine) != -1; }
};

TEST_F(WriterTest, FourSegmentsTheirFramesAndWhereTheyLeaveTheWriter) {
  struct Segment {
    uint64_t frames;
    uint16_t cursor;
    int16_t x, y;
  };
  const Segment segments[] = {
      // 63 characters, a pause of 100, 160 frames of mirroring and 160 of clearing.
      {63 * 3 + 100 + 320, 70, 10, 10},
      // 55 characters, a pause of 100, the fold's 50 exchanges and 50 clears.
      {55 * 3 + 100 + 100, 134, 10, 10},
      // 180 characters; the last space ends the erased line at x = 310.
      {180 * 3, 343, 310, 50},
      // 15 + 15 + 10 + 12 + 13 + 13 characters; the last line, after a half cell, on row 150.
      {78 * 3, 436, 20 + 13 * 20, 150},
  };
  EXPECT_EQ(segments[0].frames, 609u);
  EXPECT_EQ(segments[1].frames, 365u);
  EXPECT_EQ(segments[2].frames, 540u);
  for (const Segment& segment : segments) {
    uint64_t start = frames();
    writer_run();
    EXPECT_EQ(frames() - start, segment.frames) << "segment ending at " << segment.cursor;
    EXPECT_EQ(writer.cursor, segment.cursor);
    EXPECT_EQ(writer.x, segment.x) << segment.cursor;
    EXPECT_EQ(writer.y, segment.y) << segment.cursor;
  }
}

TEST_F(WriterTest, LettersStandOnTheTwentyPixelGridAndACodeSixMovesHalfACell) {
  std::vector<uint8_t> page;
  pc.hooks.retrace_started = [&](uint64_t frame) {
    if (frame == 63 * 3)  // the first segment's last character, before its pause
      page = screen_now();
  };
  writer_run();
  ASSERT_FALSE(page.empty());
  std::vector<uint8_t> after_wipe = screen_now();
  // Segment 1: lines of 11 at y = 10 and 30, then a code 6 and 11 at x = 20, y = 50, then 15.
  struct Letter {
    int byte, x, y;
  };
  const Letter letters[] = {{0, 10, 10},   {10, 210, 10}, {12, 10, 30}, {25, 20, 50},
                            {35, 220, 50}, {37, 10, 70},  {51, 290, 70}};
  for (const Letter& letter : letters) {
    const Glyph& glyph = *writer_font.glyphs[writer_text[letter.byte]];
    for (int r = 0; r < glyph.rows; ++r) {
      for (int c = 0; c < glyph.width; ++c)
        ASSERT_EQ(page[screen_offset(letter.x + c, letter.y + r)],
                  glyph.pixels[r * glyph.width + c])
            << "byte " << letter.byte << " pixel " << c << "," << r;
    }
  }
  // The mirror wipe clears rows 0-99; the blank cells typed on rows 90-107 keep their lower rows.
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < screen_width; ++x)
      ASSERT_EQ(after_wipe[screen_offset(x, y)], 0) << x << "," << y;
  }
}

TEST_F(WriterTest, EscapeDuringACharacterIsTakenInItsThirdFrame) {
  guard_keyboard();
  pc.hooks.retrace_started = [&](uint64_t frame) {
    if (frame == 4)  // the second character's first frame: the line is masked
      pc.key_event(escape);
  };
  EXPECT_TRUE(quits(writer_run));
  EXPECT_EQ(frames(), 6u);
  EXPECT_EQ(writer.cursor, 2);
}

TEST_F(WriterTest, PausesAndWipesLookAtNoKey) {
  guard_keyboard();
  pc.hooks.retrace_started = [&](uint64_t frame) {
    if (frame == 63 * 3 + 1)  // the pause before the mirror wipe
      pc.key_event(escape);
  };
  EXPECT_FALSE(quits(writer_run));  // the segment ends with its wipe
  EXPECT_EQ(frames(), 609u);
  EXPECT_EQ(pc.bios_queue_length(), 0u);  // still held at the interrupt controller
  // The next character's key window lets it in, and its poll quits.
  EXPECT_TRUE(quits(writer_run));
  EXPECT_EQ(frames(), 609u + 3u);
}

}  // namespace
