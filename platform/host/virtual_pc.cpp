// The virtual PC as a whole: construction, running the demo, the installed machine, what front
// ends read, and the I/O port map.
#include "platform/host/virtual_pc.h"

#include "frame/keyboard_guard.h"

#include "platform/host/machine_fault.h"
#include "platform/host/machine_state.h"

namespace host {

namespace {

VirtualPc* installed = nullptr;

}  // namespace

VirtualPc::VirtualPc(Clock& clock, std::filesystem::path directory, std::FILE* out, std::FILE* err)
    : state_(std::make_unique<State>(clock, std::move(directory), out, err)) {
  write_vector(9, bios_keyboard_routine);
  place_routine(bios_keyboard_routine, [this] { run_bios_keyboard_routine(); });
  place_routine(key_filter_address, [this] {
    if (&machine() != this)
      machine_fault("key_filter would run on another machine than this");
    key_filter();
  });
}

VirtualPc::~VirtualPc() {
  if (installed == this)
    installed = nullptr;
}

void install_machine(VirtualPc* pc) {
  installed = pc;
}

VirtualPc& machine() {
  if (!installed)
    machine_fault("a platform function was called with no machine installed");
  return *installed;
}

int VirtualPc::run(void (*entry)()) {
  install_machine(this);
  try {
    entry();
  } catch (const DemoExit& exit) {
    return exit.return_code;
  }
  machine_fault("the demo returned without ending through dos_exit");
}

const uint8_t* VirtualPc::screen() const {
  return state_->memory.bytes() + screen_linear;
}
const std::array<uint8_t, 768>& VirtualPc::dac() const {
  return state_->dac.values();
}
uint8_t VirtualPc::video_mode() const {
  return state_->video_mode;
}
uint64_t VirtualPc::retraces() const {
  return state_->retraces_seen;
}
uint64_t VirtualPc::now() const {
  return state_->clock.now();
}

uint8_t VirtualPc::interrupt_mask() const {
  return state_->interrupt_mask;
}
size_t VirtualPc::bios_queue_length() const {
  return state_->bios_keys.size();
}
uint16_t VirtualPc::free_paragraphs() const {
  return state_->memory.largest_free();
}
uint16_t VirtualPc::open_files() const {
  return state_->files.open_count();
}

uint8_t VirtualPc::port_in(uint16_t port) {
  State& s = *state_;
  switch (port) {
    case 0x21:
      return s.interrupt_mask;
    case 0x60:
      return s.keyboard_data;
    case 0x61:
      return s.port_61;
    case 0x3C8:
      return s.dac.write_index();
    case 0x3DA:
      return read_input_status();
  }
  machine_fault("port_in(0x%03X): no such port on this PC", port);
}

void VirtualPc::port_out(uint16_t port, uint8_t value) {
  if (hooks.port_written)
    hooks.port_written(port, value);
  write_port(port, value);
}

// A port write by the machine's own BIOS code, which port_written does not report.
void VirtualPc::write_port(uint16_t port, uint8_t value) {
  State& s = *state_;
  switch (port) {
    case 0x20:
      // Non-specific EOI (20h) or specific EOI for IRQ1 (61h); IRQ1 is the only line modelled.
      if (value != 0x20 && value != 0x61) {
        machine_fault("port_out(0x20, 0x%02X): only end-of-interrupt is modelled", value);
      }
      s.irq1_in_service = false;
      break;
    case 0x21:
      s.interrupt_mask = value;
      break;
    case 0x61:
      s.port_61 = value;
      if (value & keyboard_ack_bit)
        s.output_buffer_full = false;
      break;
    case 0x3C8:
      s.dac.set_write_index(value);
      return;
    case 0x3C9:
      s.dac.write_data(value);
      return;
    default:
      machine_fault("port_out(0x%03X, 0x%02X): no such port on this PC", port, value);
  }
  deliver_keys();
}

void VirtualPc::trace_state(const char* state) {
  catch_up_retraces();
  if (hooks.state_entered)
    hooks.state_entered(retraces(), state);
}

}  // namespace host
