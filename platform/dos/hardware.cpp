// Ports, the interrupt flag and the interrupt vector table at 0000:0000, read and written
// through FS so that DS keeps pointing at the program's data.
#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "platform/dos/key_filter_stub.h"
#include "platform/dos/program_watch.h"

uint8_t port_in(uint16_t port) {
  uint8_t value;
  asm volatile("inb %%dx, %%al" : "=a"(value) : "d"(port));
  if (port == input_status_port)
    return input_status_seen(value);  // the frame capture watches the demo's retrace waits
  return value;
}

void port_out(uint16_t port, uint8_t value) {
  asm volatile("outb %%al, %%dx" : : "a"(value), "d"(port));
}

void port_out_bytes(uint16_t port, const uint8_t* bytes, uint16_t count) {
  auto offset = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(bytes));
  // OUTSB reads DS:SI, and DS is the program's segment, where the bytes are.
  asm volatile("rep outsb" : "+S"(offset), "+c"(count) : "d"(port) : "memory");
}

// The palette loops' every colour: AL the index, AH its step, DX the index port and one above it,
// BX what SI moves by after a colour's three bytes beyond them (back over two colours downwards).
void dac_write_colours(const uint8_t* channels, uint8_t first, uint16_t count, bool downwards) {
  if (count == 0)
    return;
  auto offset = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(channels) + 3 * first);
  uint16_t index_and_step = downwards ? 0xFF00 | first : 0x0100 | first;
  uint16_t back = downwards ? static_cast<uint16_t>(-6) : 0;
  asm volatile(
      "1:\n\t"
      "outb %%al, %%dx\n\t"
      "incw %%dx\n\t"
      "outsb\n\t"
      "outsb\n\t"
      "outsb\n\t"
      "decw %%dx\n\t"
      "addw %%bx, %%si\n\t"
      "addb %%ah, %%al\n\t"
      "loop 1b"
      : "+S"(offset), "+c"(count), "+a"(index_and_step)
      : "d"(dac_write_index_port), "b"(back)
      : "memory", "cc");
}

void disable_interrupts() {
  asm volatile("cli" : : : "memory");
}

void enable_interrupts() {
  asm volatile("sti" : : : "memory");
}

// Each vector is 4 bytes: offset, then segment.
FarAddress read_vector(uint8_t number) {
  uint32_t entry;
  asm volatile(
      "pushw %%fs\n\t"
      "xorw %%ax, %%ax\n\t"
      "movw %%ax, %%fs\n\t"
      "movl %%fs:(%%ebx), %%eax\n\t"
      "popw %%fs"
      : "=&a"(entry)
      : "b"(static_cast<uint32_t>(number) * 4)
      : "memory");
  return FarAddress{static_cast<uint16_t>(entry), static_cast<uint16_t>(entry >> 16)};
}

void write_vector(uint8_t number, FarAddress routine) {
  uint32_t entry = static_cast<uint32_t>(routine.segment) << 16 | routine.offset;
  // One 32-bit store, so no interrupt can ever see half of the new vector.
  asm volatile(
      "pushw %%fs\n\t"
      "xorw %%dx, %%dx\n\t"
      "movw %%dx, %%fs\n\t"
      "movl %%eax, %%fs:(%%ebx)\n\t"
      "popw %%fs"
      :
      : "a"(entry), "b"(static_cast<uint32_t>(number) * 4)
      : "dx", "memory");
}

FarAddress key_filter_entry() {
  uint16_t code_segment;
  asm("movw %%cs, %0" : "=r"(code_segment));
  // The whole program lies in one 64 KiB segment, so the stub's address is its offset in it.
  auto offset = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&velmarin_key_filter_stub));
  return FarAddress{offset, code_segment};
}

void chain_interrupt(FarAddress routine) {
  velmarin_chain_target.offset = routine.offset;
  velmarin_chain_target.segment = routine.segment;
  velmarin_chain_pending = 1;
}
