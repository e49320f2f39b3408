// The virtual PC's I/O port map: what each port the demo uses reads and does, the platform's port
// functions over it (the DAC's string writes among them) and the trace of the run's states.
#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "platform/host/machine_fault.h"
#include "platform/host/machine_state.h"

namespace host {

namespace {

// The interrupt controller's end-of-interrupt commands: non-specific, and specific for IRQ 1.
constexpr uint8_t specific_end_of_interrupt_irq1 = 0x61;

}  // namespace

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

// Byte by byte through port_out, so the machine sees, and its hooks report, exactly the writes a
// DOS OUTSB makes (the palette's red, green and blue).
void port_out_bytes(uint16_t port, const uint8_t* bytes, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i)
    port_out(port, bytes[i]);
}

void dac_write_colours(const uint8_t* channels, uint8_t first, uint16_t count, bool downwards) {
  uint8_t index = first;
  for (uint16_t colour = 0; colour < count; ++colour) {
    port_out(dac_write_index_port, index);
    port_out_bytes(dac_data_port, channels + 3 * index, 3);
    index = static_cast<uint8_t>(downwards ? index - 1 : index + 1);
  }
}
