// The DOS services of pc/platform.h through interrupt 21h. DOS reports failure in the carry
// flag. Every asm block takes its operands in registers: some change DS, and DOS may not keep
// the upper halves of the 32-bit registers, so anything it may touch is listed as clobbered.
#include "pc/platform.h"
#include "platform/dos/dos_extras.h"
#include "platform/dos/program_watch.h"

void dos_resize_program(uint16_t paragraphs) {
  // A .COM program's block begins at its PSP, which is the program's own segment.
  asm volatile(
      "pushw %%es\n\t"
      "movw %%cs, %%ax\n\t"
      "movw %%ax, %%es\n\t"
      "movb $0x4a, %%ah\n\t"
      "int $0x21\n\t"
      "popw %%es"
      : "+b"(paragraphs)
      :
      : "ax", "cc", "memory");
}

bool dos_open(const char* name, uint16_t* handle) {
  bool failed;
  uint16_t result;
  asm volatile("int $0x21"
               : "=@ccc"(failed), "=a"(result)
               : "a"(uint16_t{0x3d00}), "d"(name)
               : "memory");
  if (failed)
    return false;
  *handle = result;
  return true;
}

// Moves the file pointer by 0 from `mode` (0 start, 2 end); DX:AX is the new position.
static bool seek(uint16_t handle, uint8_t mode, uint32_t* position) {
  bool failed;
  uint16_t low;
  uint16_t high;
  asm volatile("int $0x21"
               : "=@ccc"(failed), "=a"(low), "=d"(high)
               : "a"(static_cast<uint16_t>(0x4200 | mode)), "b"(handle), "c"(uint16_t{0}),
                 "d"(uint16_t{0})
               : "memory");
  if (failed)
    return false;
  *position = static_cast<uint32_t>(high) << 16 | low;
  return true;
}

bool dos_seek_end(uint16_t handle, uint32_t* size) {
  return seek(handle, 2, size);
}

bool dos_seek_start(uint16_t handle) {
  uint32_t position;
  return seek(handle, 0, &position);
}

// 48h: true with the block's segment, or false with the largest block DOS could give instead.
static bool allocate(uint16_t paragraphs, uint16_t* segment, uint16_t* largest) {
  bool failed;
  uint16_t result;
  asm volatile("int $0x21"
               : "=@ccc"(failed), "=a"(result), "+b"(paragraphs)
               : "a"(uint16_t{0x4800})
               : "memory");
  if (failed) {
    *largest = paragraphs;
    return false;
  }
  *segment = result;
  return true;
}

bool dos_allocate(uint16_t paragraphs, uint16_t* segment) {
  uint16_t largest;
  return allocate(paragraphs, segment, &largest);
}

uint16_t dos_largest_free_block() {
  // More paragraphs than real-mode memory holds: DOS refuses and says what it could give.
  uint16_t segment;
  uint16_t largest = 0;
  allocate(0xffff, &segment, &largest);
  return largest;
}

bool dos_read(uint16_t handle, uint16_t segment, uint16_t count, uint16_t* bytes_read) {
  bool failed;
  uint16_t result;
  // DOS reads into DS:DX, so DS points at the block for the call and nothing else is touched.
  asm volatile(
      "pushw %%ds\n\t"
      "movw %%si, %%ds\n\t"
      "int $0x21\n\t"
      "popw %%ds"
      : "=@ccc"(failed), "=a"(result)
      : "a"(uint16_t{0x3f00}), "b"(handle), "c"(count), "d"(uint16_t{0}), "S"(segment)
      : "memory");
  if (failed)
    return false;
  *bytes_read = result;
  return true;
}

bool dos_close_checked(uint16_t handle) {
  bool failed;
  uint16_t function = 0x3e00;
  asm volatile("int $0x21" : "=@ccc"(failed), "+a"(function) : "b"(handle) : "memory");
  return !failed;
}

void dos_close(uint16_t handle) {
  dos_close_checked(handle);
}

void dos_print(const char* text) {
  uint16_t function = 0x0900;
  asm volatile("int $0x21" : "+a"(function) : "d"(text) : "cc", "memory");
}

void dos_exit(uint8_t return_code) {
  program_ending(return_code);
  asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4c00 | return_code)) : "memory");
  __builtin_unreachable();
}

// The reports a host gives its user or recorder; on DOS the demo says nothing of them.
void explain_load_failure(const char*, LoadFailure) {}

void trace_state(const char*) {}
