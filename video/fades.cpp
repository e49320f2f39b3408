// Fades: the shared FadeState and its stepping arithmetic (8-bit, as the hardware-era code had it:
// a fade in stops one level below its target, and only an exact match holds the target itself).
#include "video/fades.h"

#include "content/palettes.h"
#include "frame/pacing.h"
#include "video/listed_colours.h"

constexpr FadeState fade_start = {{}, 0, 3, 0, FadeDirection::in};
FadeState fade_state = fade_start;

static constexpr uint16_t final_fade_frames = 100;

static uint8_t faded_channel(uint8_t current, uint8_t target) {
  if (fade_state.direction == FadeDirection::out)
    return current == 0 ? 0 : current - 1;
  if (current == target)
    return current;
  uint8_t next = static_cast<uint8_t>(current + 1);
  return next == target ? current : next;
}

// Counts the call; true when it makes a step.
static bool fade_call_steps() {
  uint16_t calls = fade_state.delay_count + 1;
  if (calls != fade_state.delay) {
    fade_state.delay_count = calls;
    return false;
  }
  fade_state.delay_count = 0;
  if (fade_state.step_count == fade_steps)
    return false;
  ++fade_state.step_count;
  return true;
}

static void fade_colour(uint8_t index, const Colour& target) {
  Colour& colour = fade_state.current.colours[index];
  colour.red = faded_channel(colour.red, target.red);
  colour.green = faded_channel(colour.green, target.green);
  colour.blue = faded_channel(colour.blue, target.blue);
  write_colour(index, colour);
}

void fade_step_listed() {
  if (!fade_call_steps())
    return;
  for (int position = listed_colour_count - 1; position >= 0; --position) {
    uint8_t index = listed_colours[position];
    fade_colour(index, opening_palette.colours[index]);
  }
}

void fade_step_all() {
  if (!fade_call_steps())
    return;
  for (uint16_t index = 255; index >= 1; --index) {
    fade_colour(static_cast<uint8_t>(index), television_palette.colours[index]);
  }
}

void final_fade() {
  fade_state.current = finale_palette;
  fade_state.step_count = 0;
  fade_state.direction = FadeDirection::out;
  for (uint16_t frame = 0; frame < final_fade_frames; ++frame) {
    fade_step_all();
    wait_retrace();
  }
}
