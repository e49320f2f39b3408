// The mode 13h frame buffer at A000:0000 and the picture blocks DOS allocated, reached through
// FS or ES loaded for one routine and restored after it.
#include "frame/pc_layout.h"
#include "frame/platform.h"

// One byte at segment:offset, through FS.
static uint8_t peek(uint16_t segment, uint16_t offset) {
  uint8_t value;
  asm volatile(
      "pushw %%fs\n\t"
      "movw %%dx, %%fs\n\t"
      "movb %%fs:(%%bx), %%al\n\t"
      "popw %%fs"
      : "=a"(value)
      : "d"(segment), "b"(offset)
      : "memory");
  return value;
}

uint8_t screen_read(uint16_t offset) {
  return peek(screen_segment, offset);
}

void screen_write(uint16_t offset, uint8_t value) {
  asm volatile(
      "pushw %%fs\n\t"
      "movw %%dx, %%fs\n\t"
      "movb %%al, %%fs:(%%bx)\n\t"
      "popw %%fs"
      :
      : "a"(value), "d"(screen_segment), "b"(offset)
      : "memory");
}

// STOSB and MOVSB write to ES:DI; with 16-bit addressing they count in CX and step DI and SI.
void screen_fill(uint16_t offset, uint16_t count, uint8_t value) {
  asm volatile(
      "pushw %%es\n\t"
      "movw %%dx, %%es\n\t"
      "rep stosb\n\t"
      "popw %%es"
      : "+D"(offset), "+c"(count)
      : "a"(value), "d"(screen_segment)
      : "memory");
}

void screen_copy_near(uint16_t offset, const uint8_t* source, uint16_t count) {
  auto source_offset = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(source));
  asm volatile(
      "pushw %%es\n\t"
      "movw %%dx, %%es\n\t"
      "rep movsb\n\t"
      "popw %%es"
      : "+D"(offset), "+S"(source_offset), "+c"(count)
      : "d"(screen_segment)
      : "memory");
}

void screen_copy_far(uint16_t offset, uint16_t segment, uint16_t source_offset, uint16_t count) {
  // MOVSB reads from DS:SI, so DS holds the block only while the copy runs.
  asm volatile(
      "pushw %%ds\n\t"
      "pushw %%es\n\t"
      "movw %%dx, %%es\n\t"
      "movw %%bx, %%ds\n\t"
      "rep movsb\n\t"
      "popw %%es\n\t"
      "popw %%ds"
      : "+D"(offset), "+S"(source_offset), "+c"(count)
      : "d"(screen_segment), "b"(segment)
      : "memory");
}

void screen_copy_to_near(uint16_t offset, uint8_t* destination, uint16_t count) {
  auto destination_offset = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(destination));
  // MOVSB reads from DS:SI and writes to ES:DI, and ES is the program's segment throughout.
  asm volatile(
      "pushw %%ds\n\t"
      "movw %%dx, %%ds\n\t"
      "rep movsb\n\t"
      "popw %%ds"
      : "+D"(destination_offset), "+S"(offset), "+c"(count)
      : "d"(screen_segment)
      : "memory");
}

uint8_t far_read(uint16_t segment, uint16_t offset) {
  return peek(segment, offset);
}
