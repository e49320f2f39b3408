// The interlace curtain's walk: lines 84, 82 ... 2, then 1, 3 ... 83, 84 steps a cycle. Picture
// line 0 is never shown, so screen rows 116-199 are the curtain's.
#include "scenes/opening/curtain.h"

#include "pc/pc_layout.h"
#include "system/picture_files.h"
#include "video/screen.h"

static constexpr uint16_t curtain_top_row = 115;  // where picture line 0 would stand
static constexpr uint16_t last_line = picture_files[curtain_picture].rows - 1;
static constexpr uint16_t line_width = picture_files[curtain_picture].width;

constexpr CurtainState curtain_start = {last_line, CurtainDirection::descending, 0, 3};
CurtainState curtain = curtain_start;

static void move_on() {
  if (curtain.direction == CurtainDirection::descending) {
    curtain.line -= 2;
    if (curtain.line <= 1) {
      curtain.line += 1;
      curtain.direction = CurtainDirection::ascending;
    }
  } else {
    curtain.line += 2;
    // 83 + 2 gives 85, one past the picture, so the walk restarts at 84.
    if (curtain.line == last_line + 1) {
      curtain.line = last_line;
      curtain.direction = CurtainDirection::descending;
    }
  }
}

// Both modes share one position and count, so the run's 255 erase calls make 85 steps, enough to
// clear all 84 lines wherever drawing stopped.
void curtain_step(CurtainMode mode) {
  uint16_t calls = curtain.delay_count + 1;
  // Only equality lets a step through, so the delay must stay above the stored count.
  if (calls != curtain.delay) {
    curtain.delay_count = calls;
    return;
  }
  curtain.delay_count = 0;
  uint16_t row_offset = screen_offset(0, curtain.line + curtain_top_row);
  if (mode == CurtainMode::draw)
    copy_rows(pictures[curtain_picture], curtain.line * line_width, row_offset, line_width, 1);
  else
    fill_rect(row_offset, line_width, 1, 0);
  move_on();
}
