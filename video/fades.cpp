// Fades: the shared FadeState and its stepping arithmetic (8-bit, as the hardware-era code had it:
// a fade in stops one level below its target, and only an exact match holds the target itself).
#include "video/fades.h"

#include "pc/pc_layout.h"

constexpr FadeState fade_start = {{}, 0, 3, 0, FadeDirection::in};
FadeState fade_state = fade_start;

void fade_begin(FadeDirection direction) {
  fade_state.step_count = 0;
  fade_state.direction = direction;
}

// One channel a step: down to 0 out, up to one below the target in.
static inline uint8_t faded_out(uint8_t current) {
  return current == 0 ? 0 : current - 1;
}

static inline uint8_t faded_in(uint8_t current, uint8_t target) {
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

// The direction is fixed for a whole call, so each has its own loop: the step over all colours is
// a heavy frame's work on the PC.
template <FadeDirection direction>
static inline void fade_colour(Colour& colour, const Colour& target) {
  if (direction == FadeDirection::out) {
    colour.red = faded_out(colour.red);
    colour.green = faded_out(colour.green);
    colour.blue = faded_out(colour.blue);
  } else {
    colour.red = faded_in(colour.red, target.red);
    colour.green = faded_in(colour.green, target.green);
    colour.blue = faded_in(colour.blue, target.blue);
  }
}

template <FadeDirection direction>
static void fade_listed(const Palette& target, const uint8_t* colours, uint8_t count) {
  for (int position = count - 1; position >= 0; --position) {
    uint8_t index = colours[position];
    fade_colour<direction>(fade_state.current.colours[index], target.colours[index]);
    write_colour(index, fade_state.current.colours[index]);
  }
}

// Every new value first, then all of them to the DAC in the same order in one platform call: what
// the ports see is the same, colour by colour, and nothing reads them in between.
template <FadeDirection direction>
static void fade_all(const Palette& target) {
  for (uint16_t index = dac_colours - 1; index >= 1; --index)
    fade_colour<direction>(fade_state.current.colours[index], target.colours[index]);
  dac_write_colours(&fade_state.current.colours[0].red, dac_colours - 1, dac_colours - 1, true);
}

void fade_step_listed(const Palette& target, const uint8_t* colours, uint8_t count) {
  if (!fade_call_steps())
    return;
  if (fade_state.direction == FadeDirection::out)
    fade_listed<FadeDirection::out>(target, colours, count);
  else
    fade_listed<FadeDirection::in>(target, colours, count);
}

void fade_step_all(const Palette& target) {
  if (!fade_call_steps())
    return;
  if (fade_state.direction == FadeDirection::out)
    fade_all<FadeDirection::out>(target);
  else
    fade_all<FadeDirection::in>(target);
}
