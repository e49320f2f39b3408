// The run order: start-up, the opening, the television and the finale, the way out. The only
// control flow of the demo; every duration is counted in the retrace waits of what it calls.
#include "frame/run_order.h"

#include "content/palettes.h"
#include "frame/keyboard_guard.h"
#include "frame/pacing.h"
#include "frame/pc_ports.h"
#include "frame/picture_files.h"
#include "frame/platform.h"
#include "frame/way_out.h"
#include "video/fades.h"
#include "video/listed_colours.h"
#include "video/palette.h"
#include "video/screen.h"
// The opening scene's headers:
// The television's and the finale's headers:

static constexpr uint16_t program_paragraphs = 8192;  // 128 KiB; the rest is for the pictures
static constexpr uint16_t stage_a_frames = 1500;
static constexpr uint16_t stage_a_fade_out_frame = 1300;
static constexpr uint16_t curtain_erase_frames = 255;
static constexpr uint16_t television_fade_frames = 100;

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
    // The wave logo (ending in this frame's retrace wait) and the curtain's draw step go here.
    ++frame_count;
    if (frame_count == stage_a_fade_out_frame) {
      fade_state.direction = FadeDirection::out;
      fade_state.step_count = 0;
    }
  }
}

static void opening_stage_b() {
  trace_state("stage-b");
  // The wave logo is cleared here.
  set_palette(opening_palette);  // the listed colours come back at full value
  // The jumping scroller, with its three writer segments, runs here until its text ends.
}

static void curtain_erase() {
  trace_state("curtain-erase");
  for (uint16_t frame = 0; frame < curtain_erase_frames; ++frame) {
    wait_retrace();
    // One curtain step in erase mode goes here.
  }
  blank_palette();
}

static void television() {
  trace_state("television");
  fade_state.step_count = 0;
  fade_state.direction = FadeDirection::in;
  fade_state.delay = 1;  // for good: from now on every fade call steps
  // The television scene runs here; it fades itself in.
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
  // The writer's fourth segment is typed here.
}

static void finale_pictures_and_ball_scroller() {
  trace_state("slide-in");
  // The two finale pictures slide in here.
  trace_state("ball-scroller");
  // The ball scroller runs here until a key reaches the BIOS.
}

static void finale() {
  fourth_writer_segment();
  finale_pictures_and_ball_scroller();
  trace_state("final-fade");
  final_fade();
}

void demo_main() {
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
