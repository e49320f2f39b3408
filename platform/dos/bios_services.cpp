// The BIOS services of pc/platform.h: video (interrupt 10h) and keyboard (interrupt 16h).
#include "pc/platform.h"

void bios_set_mode(uint8_t mode) {
  uint16_t function = mode;  // AH = 00h
  // Some video BIOSes do not keep BP, SI or DI over a mode set; BP is saved by hand because the
  // compiler may not let it be named as clobbered.
  asm volatile(
      "pushl %%ebp\n\t"
      "int $0x10\n\t"
      "popl %%ebp"
      : "+a"(function)
      :
      : "bx", "cx", "dx", "si", "di", "cc", "memory");
}

bool bios_key_waiting() {
  bool waiting;
  uint16_t function = 0x0100;
  // Function 01h clears ZF when a key is queued; it leaves the key in the queue.
  asm volatile("int $0x16" : "=@ccnz"(waiting), "+a"(function) : : "memory");
  return waiting;
}

uint8_t bios_read_key() {
  uint16_t key = 0x0000;
  // Function 00h returns the scan code in AH and the ASCII code in AL.
  asm volatile("int $0x16" : "+a"(key) : : "cc", "memory");
  return static_cast<uint8_t>(key);
}
