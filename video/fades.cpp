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

// Four channels at a time for the step over all colours, the heaviest palette work of a frame:
// each byte of a 32-bit word is one channel, worked out as faded_in and faded_out work it out,
// with no carry or borrow crossing from one byte to the next.
static constexpr uint32_t high_bits = 0x80808080;
static constexpr uint32_t low_bits = 0x7F7F7F7F;

// 1 in each byte of `bytes` that is not 0, else 0.
static inline uint32_t ones_where_not_zero(uint32_t bytes) {
  return ((((bytes & low_bits) + low_bits) | bytes) & high_bits) >> 7;
}

// Out: each channel one down, 0 staying 0. A byte loses 1 only where it holds 1 or more.
static inline uint32_t four_faded_out(uint32_t current) {
  return current - ones_where_not_zero(current);
}

// In: each channel one up (modulo 256) unless it equals its target or is one below it, that is
// unless target - current, modulo 256, is 0 or 1.
static inline uint32_t four_faded_in(uint32_t current, uint32_t target) {
  uint32_t gap = ((target | high_bits) - (current & low_bits)) ^ ((target ^ ~current) & high_bits);
  uint32_t step = ones_where_not_zero(gap & 0xFEFEFEFE);
  return ((current & low_bits) + step) ^ (current & high_bits);
}

// Colours 255 down to 1 are the channel bytes from 3 on: byte 3 alone, then words from byte 4.
template <FadeDirection direction>
static void fade_all(const Palette& target) {
  uint8_t* current = &fade_state.current.colours[0].red;
  const uint8_t* wanted = &target.colours[0].red;
  constexpr uint16_t first = 3;
  current[first] = direction == FadeDirection::out ? faded_out(current[first])
                                                   : faded_in(current[first], wanted[first]);
  for (uint16_t at = first + 1; at < dac_values; at += 4) {
    uint32_t four;
    __builtin_memcpy(&four, current + at, 4);
    if (direction == FadeDirection::out) {
      four = four_faded_out(four);
    } else {
      uint32_t targets;
      __builtin_memcpy(&targets, wanted + at, 4);
      four = four_faded_in(four, targets);
    }
    __builtin_memcpy(current + at, &four, 4);
  }
  // Then all of them to the DAC in the order the colours are stepped, in one platform call: what
  // the ports see is the same, colour by colour, and nothing reads them in between.
  dac_write_colours(current, dac_colours - 1, dac_colours - 1, true);
}
static_assert((dac_values - 4) % 4 == 0, "the words after byte 3 end with the last colour");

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
