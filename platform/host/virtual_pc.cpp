// The virtual PC as a whole: construction, running the demo, the installed machine, what front
// ends read, and the I/O port map with the platform's port and trace functions.
#include "platform/host/virtual_pc.h"

#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "platform/host/machine_fault.h"
#include "platform/host/machine_state.h"
#include "run/demo.h"

namespace host {

namespace {

VirtualPc* installed = nullptr;

// The interrupt controller's end-of-interrupt commands: non-specific, and specific for IRQ 1.
constexpr uint8_t specific_end_of_interrupt_irq1 = 0x61;

}  // namespace

VirtualPc::VirtualPc(Clock& clock, std::filesystem::path directory, std::FILE* out, std::FILE* err)
    : state_(std::make_unique<MachineState>(clock, std::move(directory), out, err, hooks)) {
  set_vector(*state_, keyboard_interrupt, bios_keyboard_routine);
  place_routine(bios_keyboard_routine, [this] { run_bios_keyboard_routine(*state_); });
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

MachineState& installed_state() {
  return *machine().state_;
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
const std::array<uint8_t, dac_values>& VirtualPc::dac() const {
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

uint8_t read_port(MachineState& s, uint16_t port) {
  switch (port) {
    case pic_mask_port:
      return s.interrupt_mask;
    case keyboard_data_port:
      return s.keyboard_data;
    case keyboard_control_port:
      return s.keyboard_control;
    case dac_write_index_port:
      return s.dac.write_index();
    case input_status_port:
      return read_input_status(s);
  }
  machine_fault("port_in(0x%03X): no such port on this PC", port);
}

void write_port(MachineState& s, uint16_t port, uint8_t value) {
  switch (port) {
    case pic_command_port:
      // IRQ1 is the only line modelled, so these are the only commands a program may send.
      if (value != end_of_interrupt && value != specific_end_of_interrupt_irq1) {
        machine_fault("port_out(0x20, 0x%02X): only end-of-interrupt is modelled", value);
      }
      s.irq1_in_service = false;
      break;
    case pic_mask_port:
      s.interrupt_mask = value;
      break;
    case keyboard_control_port:
      s.keyboard_control = value;
      if (value & keyboard_ack_bit)
        s.output_buffer_full = false;
      break;
    case dac_write_index_port:
      s.dac.set_write_index(value);
      return;
    case dac_data_port:
      s.dac.write_data(value);
      return;
    default:
      machine_fault("port_out(0x%03X, 0x%02X): no such port on this PC", port, value);
  }
  deliver_keys(s);
}

}  // namespace host

uint8_t port_in(uint16_t port) {
  return host::read_port(host::installed_state(), port);
}

void port_out(uint16_t port, uint8_t value) {
  host::MachineState& s = host::installed_state();
  if (s.hooks.port_written)
    s.hooks.port_written(port, value);
  host::write_port(s, port, value);
}

void trace_state(const char* state) {
  host::MachineState& s = host::installed_state();
  host::catch_up_retraces(s);
  if (s.hooks.state_entered)
    s.hooks.state_entered(s.retraces_seen, state);
}
