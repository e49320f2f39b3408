// The VGA side of the virtual PC: the frame buffer, the BIOS mode set and the retrace bit, the
// one place where virtual time passes.
#include <cstring>

#include "platform/host/machine_fault.h"
#include "platform/host/machine_state.h"

namespace host {

uint8_t* VirtualPc::screen_bytes(uint16_t offset, uint32_t count, const char* service) {
  if (offset > screen_bytes_visible || count > screen_bytes_visible - offset) {
    machine_fault("%s: %u bytes at A000:%04X run past the 64000 visible bytes", service, count,
                  offset);
  }
  return state_->memory.bytes() + screen_linear + offset;
}

uint8_t VirtualPc::screen_read(uint16_t offset) {
  return *screen_bytes(offset, 1, "screen_read");
}

void VirtualPc::screen_write(uint16_t offset, uint8_t value) {
  *screen_bytes(offset, 1, "screen_write") = value;
}

void VirtualPc::screen_fill(uint16_t offset, uint16_t count, uint8_t value) {
  std::memset(screen_bytes(offset, count, "screen_fill"), value, count);
}

void VirtualPc::screen_copy_near(uint16_t offset, const uint8_t* source, uint16_t count) {
  std::memcpy(screen_bytes(offset, count, "screen_copy_near"), source, count);
}

void VirtualPc::screen_copy_far(uint16_t offset, uint16_t segment, uint16_t source_offset,
                                uint16_t count) {
  uint8_t* target = screen_bytes(offset, count, "screen_copy_far");
  std::memcpy(target, allocated_bytes(segment, source_offset, count, "screen_copy_far"), count);
}

void VirtualPc::screen_copy_to_near(uint16_t offset, uint8_t* destination, uint16_t count) {
  std::memcpy(destination, screen_bytes(offset, count, "screen_copy_to_near"), count);
}

void VirtualPc::bios_set_mode(uint8_t mode) {
  State& s = *state_;
  if (mode == 0x13) {
    std::memset(s.memory.bytes() + screen_linear, 0, 0x10000);
    s.dac.clear();
  } else if (mode != 0x03) {
    machine_fault("bios_set_mode(0x%02X): only modes 13h and 03h are modelled", mode);
  }
  s.video_mode = mode;
  if (hooks.mode_set)
    hooks.mode_set(mode);
}

// Runs retrace_started once for every retrace the demo's timeline has moved past, in order.
void VirtualPc::catch_up_retraces() {
  State& s = *state_;
  uint64_t begun = retraces_begun(s.video_time);
  while (s.retraces_seen < begun) {
    ++s.retraces_seen;
    if (hooks.retrace_started)
      hooks.retrace_started(s.retraces_seen);
  }
}

// Where the demo's timeline stands after reaching `edge` at the clock's time `now`. A demo that
// has fallen behind the clock (a slow frame, a slow present) sees the retraces it missed one
// after another, so it catches up and keeps the VGA's rate; one that is more than a few frames
// behind (the host stalled) gives up the excess, as real hardware would have dropped them.
static uint64_t caught_up(uint64_t edge, uint64_t now) {
  if (now <= edge + max_retrace_lag_frames * dots_per_frame)
    return edge;
  return edge + (now - edge) / dots_per_frame * dots_per_frame;  // the same edge, a later frame
}

// Moves the demo's timeline on to its next edge, once the clock has come that far.
void VirtualPc::pass_next_edge() {
  State& s = *state_;
  uint64_t edge = next_edge(s.video_time);
  s.clock.wait_until(edge, [this] {
    if (hooks.idle)
      hooks.idle();
  });
  s.video_time = caught_up(edge, s.clock.now());
  catch_up_retraces();
}

// Port 3DAh. A read that would return what the previous one did means the demo is polling, so
// its timeline moves to the next edge, waiting for the clock to get there first; reads in
// between cost no time. The edge's state is reported, not the clock's, so a real clock that
// overslept does not miss the retrace (it lasts only 64 microseconds).
uint8_t VirtualPc::read_input_status() {
  State& s = *state_;
  bool retrace = in_retrace(s.video_time);
  if (s.status_read && retrace == s.last_retrace) {
    pass_next_edge();
    retrace = in_retrace(s.video_time);
  }
  s.status_read = true;
  s.last_retrace = retrace;
  return retrace ? 0x08 : 0x00;
}

}  // namespace host
