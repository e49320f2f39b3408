// The television scene's loop: draw the set, fade it in, then type until the text ends.
#include "scenes/television/television.h"

#include "content/palettes.h"
#include "content/texts.h"
#include "pc/pc_layout.h"
#include "scenes/television/typewriter.h"
#include "system/pacing.h"
#include "system/picture_files.h"
#include "video/fades.h"
#include "video/screen.h"

// The rows below the set keep the black the curtain left.
static constexpr uint16_t set_rows = picture_files[television_picture].rows;
static constexpr uint16_t fade_in_frames = 100;

void television_run() {
  copy_rows(pictures[television_picture], 0, 0, screen_width, set_rows);
  fade_begin(FadeDirection::in);
  // 63 of these frames step the fade (delay 1); the rest only wait. Nothing is typed meanwhile.
  for (uint16_t frame = 0; frame < fade_in_frames; ++frame) {
    fade_step_all(television_palette);
    wait_retrace();
  }
  while (typewriter_step(television_text)) {
  }
}
