// The VGA side of the virtual PC: the frame buffer and the BIOS mode set of pc/platform.h, and the
// retrace bit, the one place where virtual time passes.
#include <cstring>

#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "platform/host/machine_fault.h"
#include "platform/host/machine_state.h"

namespace host {

namespace {

// `count` visible bytes of the frame buffer from `offset` on.
uint8_t* visible_bytes(uint16_t offset, uint32_t count, const char* service) {
  if (offset > screen_bytes || count > uint32_t{screen_bytes} - offset) {
    machine_fault("%s: %u bytes at A000:%04X run past the %u visible bytes", service, count, offset,
                  unsigned{screen_bytes});
  }
  return installed_state().memory.bytes() + screen_linear + offset;
}

// Mode 13h's video memory: the whole 64 KiB segment, of which the screen is the first 64000.
constexpr uint32_t video_segment_bytes = 0x10000;

}  // namespace

// Runs retrace_started once for every retrace the demo's timeline has moved past, in order.
void catch_up_retraces(MachineState& s) {
  uint64_t begun = retraces_begun(s.video_time);
  while (s.retraces_seen < begun) {
    ++s.retraces_seen;
    if (s.hooks.retrace_started)
      s.hooks.retrace_started(s.retraces_seen);
  }
}

// Moves the demo's timeline on to its next edge, once the clock has come that far.
void pass_next_edge(MachineState& s) {
  uint64_t edge = next_edge(s.video_time);
  s.clock.wait_until(edge, [&s] {
    if (s.hooks.idle)
      s.hooks.idle();
  });
  // A late demo goes on from the same edge of a later frame.
  s.video_time = edge + retraces_given_up(edge, s.clock.now()) * dots_per_frame;
  catch_up_retraces(s);
}

// The input status port. A read that would return what the previous one did means the demo is
// polling, so its timeline moves to the next edge, waiting for the clock to get there first;
// reads in between cost no time. The edge's state is reported, not the clock's, so a real clock
// that overslept does not miss the retrace (it lasts only 64 microseconds).
uint8_t read_input_status(MachineState& s) {
  bool retrace = in_retrace(s.video_time);
  if (s.status_read && retrace == s.last_retrace) {
    pass_next_edge(s);
    retrace = in_retrace(s.video_time);
  }
  s.status_read = true;
  s.last_retrace = retrace;
  return retrace ? retrace_bit : 0;
}

}  // namespace host

uint8_t screen_read(uint16_t offset) {
  return *host::visible_bytes(offset, 1, "screen_read");
}

void screen_write(uint16_t offset, uint8_t value) {
  *host::visible_bytes(offset, 1, "screen_write") = value;
}

void screen_fill(uint16_t offset, uint16_t count, uint8_t value) {
  std::memset(host::visible_bytes(offset, count, "screen_fill"), value, count);
}

void screen_copy_near(uint16_t offset, const uint8_t* source, uint16_t count) {
  std::memcpy(host::visible_bytes(offset, count, "screen_copy_near"), source, count);
}

void screen_copy_far(uint16_t offset, uint16_t segment, uint16_t source_offset, uint16_t count) {
  uint8_t* target = host::visible_bytes(offset, count, "screen_copy_far");
  const uint8_t* source = host::allocated_bytes(host::installed_state(), segment, source_offset,
                                                count, "screen_copy_far");
  std::memcpy(target, source, count);
}

void screen_copy_to_near(uint16_t offset, uint8_t* destination, uint16_t count) {
  std::memcpy(destination, host::visible_bytes(offset, count, "screen_copy_to_near"), count);
}

void screen_rows_from_far(uint16_t offset, uint16_t segment, uint16_t source_offset, uint16_t width,
                          uint16_t rows, uint16_t source_stride, uint16_t screen_stride) {
  for (uint16_t row = 0; row < rows; ++row) {
    screen_copy_far(offset, segment, source_offset, width);
    offset += screen_stride;
    source_offset += source_stride;
  }
}

// Rectangles one row copy after another, so the machine checks each row as the single-row copies
// do.
void screen_rows_to_near(uint16_t offset, uint8_t* destination, uint16_t width, uint16_t rows) {
  for (uint16_t row = 0; row < rows; ++row) {
    screen_copy_to_near(offset, destination, width);
    offset += screen_width;
    destination += width;
  }
}

void screen_rows_from_near(uint16_t offset, const uint8_t* source, uint16_t width, uint16_t rows) {
  for (uint16_t row = 0; row < rows; ++row) {
    screen_copy_near(offset, source, width);
    offset += screen_width;
    source += width;
  }
}

void screen_rows_where_replaceable(uint16_t offset, const uint8_t* source, uint16_t width,
                                   uint16_t rows, uint16_t source_stride, const bool* replaceable) {
  for (uint16_t row = 0; row < rows; ++row) {
    uint8_t* shown = host::visible_bytes(offset, width, "screen_rows_where_replaceable");
    for (uint16_t column = 0; column < width; ++column) {
      if (replaceable[shown[column]])
        shown[column] = source[column];
    }
    offset += screen_width;
    source += source_stride;
  }
}

void bios_set_mode(uint8_t mode) {
  host::MachineState& s = host::installed_state();
  if (mode == video_mode_graphics) {
    std::memset(s.memory.bytes() + host::screen_linear, 0, host::video_segment_bytes);
    s.dac.clear();
  } else if (mode != video_mode_text) {
    host::machine_fault("bios_set_mode(0x%02X): only modes 13h and 03h are modelled", mode);
  }
  s.video_mode = mode;
  if (s.hooks.mode_set)
    s.hooks.mode_set(mode);
}
