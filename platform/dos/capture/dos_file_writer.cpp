// DOS file writes for the frame-capture build. As in the demo's own DOS services, operands go in
// registers and failures come back in the carry flag.
#include "platform/dos/capture/dos_file_writer.h"

bool dos_create(const char* name, uint16_t* handle) {
  bool failed;
  uint16_t result;
  asm volatile("int $0x21"
               : "=@ccc"(failed), "=a"(result)
               : "a"(uint16_t{0x3c00}), "c"(uint16_t{0}), "d"(name)
               : "memory");
  if (failed)
    return false;
  *handle = result;
  return true;
}

// 40h writes from DS:DX; DS is switched to `segment` for the call only.
static bool write_from(uint16_t handle, uint16_t segment, uint16_t offset, uint16_t count) {
  bool failed;
  uint16_t written;
  asm volatile(
      "pushw %%ds\n\t"
      "movw %%si, %%ds\n\t"
      "int $0x21\n\t"
      "popw %%ds"
      : "=@ccc"(failed), "=a"(written)
      : "a"(uint16_t{0x4000}), "b"(handle), "c"(count), "d"(offset), "S"(segment)
      : "memory");
  return !failed && written == count;
}

bool dos_write_near(uint16_t handle, const uint8_t* buffer, uint16_t count) {
  uint16_t data_segment;
  asm("movw %%ds, %0" : "=r"(data_segment));
  return write_from(handle, data_segment,
                    static_cast<uint16_t>(reinterpret_cast<uintptr_t>(buffer)), count);
}

bool dos_write_far(uint16_t handle, uint16_t segment, uint16_t count) {
  return write_from(handle, segment, 0, count);
}
