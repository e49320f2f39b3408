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

// Runs retrace_started once for every retrace the clock has moved past, in order.
void VirtualPc::catch_up_retraces() {
  State& s = *state_;
  uint64_t begun = retraces_begun(s.clock.now());
  while (s.retraces_seen < begun) {
    ++s.retraces_seen;
    if (hooks.retrace_started)
      hooks.retrace_started(s.retraces_seen);
  }
}

void VirtualPc::wait_until(uint64_t dot) {
  state_->clock.wait_until(dot, [this] {
    if (hooks.idle)
      hooks.idle();
  });
  catch_up_retraces();
}

// Port 3DAh. A read that would return what the previous one did means the demo is polling, so
// the clock moves to the next edge and the read reports the state that edge begins. Reporting
// the edge's state rather than the clock's keeps a real clock that overslept from missing a
// retrace (it lasts only 64 microseconds).
uint8_t VirtualPc::read_input_status() {
  State& s = *state_;
  uint64_t now = s.clock.now();
  bool retrace = in_retrace(now);
  if (s.status_read && retrace == s.last_retrace) {
    uint64_t edge = next_edge(now);
    wait_until(edge);
    retrace = in_retrace(edge);
  }
  s.status_read = true;
  s.last_retrace = retrace;
  catch_up_retraces();  // a real clock moves on between reads as well
  return retrace ? 0x08 : 0x00;
}

}  // namespace host
