// The run order: start-up, the opening, the television and the finale, the way out. The only
// control flow of the demo; every duration is counted in the retrace waits of what it calls.
#include "frame/run_order.h"

#include "content/palettes.h"
#include "frame/keyboard_guard.h"
#include "frame/pacing.h"
#include "frame/pc_layout.h"
#include "frame/picture_files.h"
#include "frame/platform.h"
#include "frame/way_out.h"
#include "video/fades.h"
#include "video/listed_colours.h"
#include "video/palette.h"
#include "video/screen.h"

#include "scenes/finale/ball_scroller.h"
#include "scenes/finale/slide_in.h"
#include "scenes/opening/curtain.h"
#include "scenes/opening/jump_scroller.h"
#include "scenes/opening/wave_logo.h"
#include "scenes/opening/writer.h"
#include "scenes/television/television.h"
#include "scenes/television/typewriter.h"

static constexpr uint16_t stage_a_frames = 1500;
static constexpr uint16_t stage_a_fade_out_frame = 1300;
static constexpr uint16_t curtain_erase_frames = 255;
static constexpr uint16_t television_fade_frames = 100;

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
    fade_step_listed();
    wave_logo_frame();  // ends in this frame's retrace wait
    curtain_step(CurtainMode::draw);
    ++frame_count;
    if (frame_count == stage_a_fade_out_frame) {
      fade_state.direction = FadeDirection::out;
      fade_state.step_count = 0;
    }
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

static void television() {
  trace_state("television");
  fade_state.step_count = 0;
  fade_state.direction = FadeDirection::in;
  fade_state.delay = 1;  // for good: from now on every fade call steps
  television_run();      // it fades itself in
}

static void television_fade_out() {
  trace_state("television-fade");
  fade_state.step_count = 0;
  fade_state.direction = FadeDirection::out;
  for (uint16_t frame = 0; frame < television_fade_frames; ++frame) {
    fade_step_all();
    wait_retrace();
  }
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
  final_fade();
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
