// The platform functions of frame/platform.h on the host: each acts on the installed VirtualPc.
#include "frame/platform.h"

#include "platform/host/virtual_pc.h"

using host::machine;

// Forwards the demo's platform calls to the virtual machine, passing arguments and results through
// unchanged. No state is kept here: machine() is asked anew at each call, so calls reach whichever
// machine is installed at that moment. One must therefore be installed before the demo runs.
void dos_resize_program(uint16_t paragraphs) {
  machine().dos_resize_program(paragraphs);
}
bool dos_open(const char* name, uint16_t* handle) {
  return machine().dos_open(name, handle);
}
bool dos_seek_end(uint16_t handle, uint32_t* size) {
  return machine().dos_seek_end(handle, size);
}
bool dos_seek_start(uint16_t handle) {
  return machine().dos_seek_start(handle);
}
bool dos_allocate(uint16_t paragraphs, uint16_t* segment) {
  return machine().dos_allocate(paragraphs, segment);
}
// The destination has no offset: reading starts at segment:0000. `count` is 16 bits, so a larger
// file takes several calls with the segment moved on between them; 32768 bytes are 0x800
// paragraphs of 16 bytes.
bool dos_read(uint16_t handle, uint16_t segment, uint16_t count, uint16_t* bytes_read) {
  return machine().dos_read(handle, segment, count, bytes_read);
}
void dos_close(uint16_t handle) {
  machine().dos_close(handle);
}
void dos_print(const char* text) {
  machine().dos_print(text);
}
void dos_exit(uint8_t return_code) {
  machine().dos_exit(return_code);
}
void explain_load_failure(const char* name, LoadFailure why) {
  machine().explain_load_failure(name, why);
}

void bios_set_mode(uint8_t mode) {
  machine().bios_set_mode(mode);
}
bool bios_key_waiting() {
  return machine().bios_key_waiting();
}
uint8_t bios_read_key() {
  return machine().bios_read_key();
}

uint8_t port_in(uint16_t port) {
  return machine().port_in(port);
}
void port_out(uint16_t port, uint8_t value) {
  machine().port_out(port, value);
}
void disable_interrupts() {
  machine().disable_interrupts();
}
void enable_interrupts() {
  machine().enable_interrupts();
}
// The vector travels as a segment and offset pair, not as a host pointer, so it can be saved and
// handed back to write_vector() unchanged.
FarAddress read_vector(uint8_t number) {
  return machine().read_vector(number);
}
void write_vector(uint8_t number, FarAddress routine) {
  machine().write_vector(number, routine);
}
FarAddress key_filter_entry() {
  return machine().key_filter_entry();
}
void chain_interrupt(FarAddress routine) {
  machine().chain_interrupt(routine);
}

uint8_t screen_read(uint16_t offset) {
  return machine().screen_read(offset);
}
void screen_write(uint16_t offset, uint8_t value) {
  machine().screen_write(offset, value);
}
void screen_fill(uint16_t offset, uint16_t count, uint8_t value) {
  machine().screen_fill(offset, count, value);
}
void screen_copy_near(uint16_t offset, const uint8_t* source, uint16_t count) {
  machine().screen_copy_near(offset, source, count);
}
// The source is a real-mode address, segment * 16 + source_offset, so 2000:0010 means linear
// 0x20010. screen_copy_near() takes a plain pointer instead.
void screen_copy_far(uint16_t offset, uint16_t segment, uint16_t source_offset, uint16_t count) {
  machine().screen_copy_far(offset, segment, source_offset, count);
}

// Here the screen is the source, yet its offset still comes first, as in the copies that write to
// it.
void screen_copy_to_near(uint16_t offset, uint8_t* destination, uint16_t count) {
  machine().screen_copy_to_near(offset, destination, count);
}

uint8_t far_read(uint16_t segment, uint16_t offset) {
  return machine().far_read(segment, offset);
}

void trace_state(const char* state) {
  machine().trace_state(state);
}
