// The Escape-only key filter on interrupt 9 and the keyboard line at the interrupt controller.
// Owns the saved keyboard vector; shares nothing else with the demo (the filter runs in interrupt
// context, its only effect is whether the BIOS queues a key).
#include "system/keyboard_guard.h"

#include "pc/pc_layout.h"
#include "system/pacing.h"

static FarAddress saved_keyboard_vector = {0, 0};

void mask_keyboard_line() {
  port_out(pic_mask_port, port_in(pic_mask_port) | keyboard_line);
}

void unmask_keyboard_line() {
  port_out(pic_mask_port, port_in(pic_mask_port) & static_cast<uint8_t>(~keyboard_line));
}

void guard_keyboard() {
  mask_keyboard_line();
  disable_interrupts();  // no key event may see a half-written vector
  saved_keyboard_vector = read_vector(keyboard_interrupt);
  write_vector(keyboard_interrupt, key_filter_entry());
  enable_interrupts();
}

void restore_keyboard_vector() {
  disable_interrupts();
  write_vector(keyboard_interrupt, saved_keyboard_vector);
  enable_interrupts();
}

// Declared for the platforms in run/demo.h, the entry header above the core.
void key_filter() {
  uint8_t scan_code = port_in(keyboard_data_port);
  if (scan_code == escape_scan_code) {
    chain_interrupt(saved_keyboard_vector);  // the BIOS reads the code again and queues Escape
    return;
  }
  // Drop the event: acknowledge it to the keyboard and to the interrupt controller ourselves.
  uint8_t control = port_in(keyboard_control_port);
  port_out(keyboard_control_port, control | keyboard_ack_bit);
  port_out(keyboard_control_port, control);
  port_out(pic_command_port, end_of_interrupt);
}

void key_window() {
  unmask_keyboard_line();
  wait_retrace();
  mask_keyboard_line();
}
