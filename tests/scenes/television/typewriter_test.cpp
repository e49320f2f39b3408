// The typewriter byte by byte on small texts of its own: what each kind of byte costs in frames,
// where it leaves the cursor and the position, what it does to the set's screen, and when the
// keyboard line is open.
#include "scenes/television/typewriter.h"

#include "content/fonts.h"
#include "tests/scenes/television/television_fixture.h"
#include "video/screen.h"

namespace {

class TypewriterTest : public TelevisionTest {
 protected:
  void SetUp() override {
    TelevisionTest::SetUp();
    copy_rows(pictures[television_picture], 0, 0, screen_width, set_rows);  // its screen in view
  }
};

TEST_F(TypewriterTest, EachKindOfByteCostsItsFramesAndMovesThePosition) {
  enum class Window { kept, letter, blank, picture };
  struct Case {
    const char* what;
    std::vector<uint8_t> text;
    bool goes_on;
    uint64_t frames;
    uint16_t cursor, x, y;
    Window window;
    int picture_file;  // for Window::picture
  };
  const Case cases[] = {
      {"letter", {'A', 0}, true, 3, 1, 126, 61, Window::letter, 0},
      {"digit", {'7', 0}, true, 3, 1, 126, 61, Window::letter, 0},
      {"space", {' ', 0}, true, 3, 1, 126, 61, Window::kept, 0},
      {"line break", {13, 0}, true, 0, 1, 90, 68, Window::kept, 0},
      {"blank channel 1", {1, 1, 0}, true, 0, 2, 90, 40, Window::blank, 0},
      {"argument 8 blanks like 1", {1, 8, 0}, true, 0, 2, 90, 40, Window::blank, 0},
      {"argument 0 is an argument, not the end", {1, 0, 0}, true, 0, 2, 90, 40, Window::blank, 0},
      {"argument 13 is not a line break", {1, 13, 0}, true, 0, 2, 90, 40, Window::blank, 0},
      {"channel 2", {1, 2, 0}, true, 50, 2, 90, 40, Window::picture, 4},
      {"channel 3", {1, 3, 0}, true, 50, 2, 90, 40, Window::picture, 5},
      {"channel 4", {1, 4, 0}, true, 50, 2, 90, 40, Window::picture, 6},
      {"channel 5", {1, 5, 0}, true, 50, 2, 90, 40, Window::picture, 7},
      {"channel 6", {1, 6, 0}, true, 50, 2, 90, 40, Window::picture, 8},
      {"channel 7", {1, 7, 0}, true, 50, 2, 90, 40, Window::picture, 9},
      {"terminator", {0}, false, 0, 0, 120, 61, Window::kept, 0},
  };
  const std::vector<uint8_t> set = screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    copy_rows(pictures[television_picture], 0, 0, screen_width, set_rows);
    typewriter = {0, 120, 61};
    uint64_t start = pc.retraces();
    EXPECT_EQ(typewriter_step(c.text.data()), c.goes_on);
    EXPECT_EQ(pc.retraces() - start, c.frames);
    EXPECT_EQ(typewriter.cursor, c.cursor);
    EXPECT_EQ(typewriter.x, c.x);
    EXPECT_EQ(typewriter.y, c.y);

    std::vector<uint8_t> expected = set;
    if (c.window == Window::letter) {
      const Glyph& glyph = *television_font.glyphs[c.text[0]];
      for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 6; ++column) {
          uint8_t ink = glyph.pixels[row * 6 + column];
          if (ink != 29)
            expected[screen_offset(120 + column, 61 + row)] = ink;
        }
      }
    }
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) {
        if (c.window == Window::blank && in_window(x, y))
          expected[screen_offset(x, y)] = 29;
        if (c.window == Window::picture && in_window(x, y))
          expected[screen_offset(x, y)] = channel_pixel(c.picture_file, x, y);
      }
    }
    EXPECT_TRUE(screen() == expected);
  }
}

TEST_F(TypewriterTest, TheLetterTestCountsOnLettersThatShowOnTheWindow) {
  // Without ink, the letter cases above would pass for a space.
  const Glyph& glyph = *television_font.glyphs['A'];
  ASSERT_EQ(glyph.rows, 6);
  ASSERT_EQ(glyph.width, 6);
  int ink = 0;
  for (int i = 0; i < 36; ++i)
    ink += glyph.pixels[i] != 29;
  EXPECT_GT(ink, 0);
  EXPECT_EQ(television_font.glyphs[' '], television_font.glyphs[0]) << "the space is the blank";
}

// The opening leaves the line masked; each character opens it after its third wait and closes it
// only for that wait, so it is open through picture pauses and after the text.
TEST_F(TypewriterTest, KeyboardLineIsClosedOnlyDuringEachCharactersThirdWait) {
  mask_keyboard_line();
  std::vector<char> line;  // at each retrace: 'M' masked, 'o' open
  pc.hooks.retrace_started = [&](uint64_t) {
    line.push_back(pc.interrupt_mask() & keyboard_line ? 'M' : 'o');
  };
  const uint8_t text[] = {'A', 'B', 13, 'C', 1, 2, 1, 1, 0};
  while (typewriter_step(text)) {
  }
  std::string expected =
      "MMM"
      "ooM"
      "ooM" +
      std::string(50, 'o');
  EXPECT_EQ(std::string(line.begin(), line.end()), expected);
  EXPECT_EQ(pc.interrupt_mask() & keyboard_line, 0) << "left open at the end";
}

const uint8_t pause_text[] = {'A', 1, 3, 'B', 'C', 0};
void type_pause_text() {
  while (typewriter_step(pause_text)) {
  }
}

// A picture's pause polls nothing: Escape pressed during it is taken after the next character.
TEST_F(TypewriterTest, EscapeDuringAPicturePauseQuitsAfterTheNextCharacter) {
  guard_keyboard();
  pc.hooks.retrace_started = [&](uint64_t frame) {
    if (frame == 3 + 20)
      pc.key_event(0x01);
  };
  EXPECT_EQ(exit_code_of(type_pause_text), 0);
  EXPECT_EQ(pc.retraces(), 3u + 50 + 3);
  EXPECT_EQ(typewriter.cursor, 4) << "B typed, C not";
  EXPECT_EQ(pc.video_mode(), video_mode_text);
  EXPECT_FALSE(output().empty()) << "the farewell text";
}

}  // namespace
