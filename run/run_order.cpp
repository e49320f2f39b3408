// The run order: start-up, the opening, the television and the finale, the way out. The only
// control flow of the demo; every duration is counted in the retrace waits of what it calls.
#include "run/demo.h"

#include "content/palettes.h"
#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "system/keyboard_guard.h"
#include "system/pacing.h"
#include "system/picture_files.h"
#include "system/way_out.h"
#include "video/fades.h"
#include "video/palette.h"
#include "video/screen.h"

#include "scenes/finale/ball_scroller.h"
#include "scenes/finale/slide_in.h"
#include "scenes/opening/curtain.h"
#include "scenes/opening/jump_scroller.h"
#include "scenes/opening/listed_colours.h"
#include "scenes/opening/wave_logo.h"
#include "scenes/opening/writer.h"
#include "scenes/television/television.h"
#include "scenes/television/typewriter.h"

static constexpr uint16_t stage_a_frames = 1500;
static constexpr uint16_t stage_a_fade_out_frame = 1300;
static constexpr uint16_t curtain_erase_frames = 255;
static constexpr uint16_t fade_out_frames = 100;  // 63 of them step

void start_records() {
  fade_state = fade_start;
  wave_cursors = wave_cursors_start;
  curtain = curtain_start;
  jump_scroller = jump_scroller_start;
  writer = writer_start;
  typewriter = typewriter_start;
  ball_scroller = ball_scroller_start;
}

static void start_up() {
  dos_resize_program(program_paragraphs);  // unchecked
  load_pictures();
  guard_keyboard();
  bios_set_mode(video_mode_graphics);  // the screen is all colour 0, black
  set_palette(opening_palette);
  // The logo's colours start black; the fades' current values already hold zeros for them.
  for (uint8_t colour : listed_colours)
    write_colour(colour, Colour{0, 0, 0});
}

// The logo fades in and out above the curtain; no key is looked at.
static void opening_stage_a() {
  trace_state("stage-a");
  for (uint16_t frame_count = 0; frame_count < stage_a_frames;) {
    fade_step_listed(opening_palette, listed_colours, listed_colour_count);
    wave_logo_frame();  // ends in this frame's retrace wait
    curtain_step(CurtainMode::draw);
    ++frame_count;
    if (frame_count == stage_a_fade_out_frame)
      fade_begin(FadeDirection::out);
  }
}

static void opening_stage_b() {
  trace_state("stage-b");
  wave_logo_clear();
  set_palette(opening_palette);  // the listed colours come back at full value
  jump_scroller_run();           // with the writer's first three segments
}

static void curtain_erase() {
  trace_state("curtain-erase");
  for (uint16_t frame = 0; frame < curtain_erase_frames; ++frame) {
    wait_retrace();
    curtain_step(CurtainMode::erase);
  }
  blank_palette();
}

// Every colour but 0 from `shown` to black, a fade call and a retrace wait a frame.
static void fade_all_out(const Palette& shown) {
  fade_begin(FadeDirection::out);
  for (uint16_t frame = 0; frame < fade_out_frames; ++frame) {
    fade_step_all(shown);
    wait_retrace();
  }
}

static void television() {
  trace_state("television");
  fade_state.delay = 1;  // for good: from now on every fade call steps
  television_run();      // it fades itself in
}

static void television_fade_out() {
  trace_state("television-fade");
  fade_all_out(television_palette);
  clear_screen();
}

static void fourth_writer_segment() {
  trace_state("writer");
  set_palette(finale_palette);  // at full value at once: the screen is all colour 0
  writer_run();                 // its fourth and last segment
}

static void finale_pictures_and_ball_scroller() {
  trace_state("slide-in");
  slide_in_finale_pictures();
  trace_state("ball-scroller");
  ball_scroller_run();  // until a key reaches the BIOS; only Escape can
}

static void finale() {
  fourth_writer_segment();
  finale_pictures_and_ball_scroller();
  trace_state("final-fade");
  fade_state.current = finale_palette;  // set at full value at once, not by a fade
  fade_all_out(finale_palette);
}

void demo_main() {
  start_records();
  trace_state("loading");
  start_up();
  opening_stage_a();
  opening_stage_b();
  curtain_erase();
  television();
  television_fade_out();
  finale();
  quit_demo();
}
