// Four instructions a word: this runs at every retrace of a virtual-clock run.
#include "platform/dos/capture/frame_sums.h"

static_assert(screen_bytes % 4 == 0 && dac_values % 4 == 0, "the frame is read in whole words");

// Adds `words` 32-bit words at segment:offset to the sums.
static void add_words(FrameSums& sums, uint16_t segment, uint16_t offset, uint16_t words) {
  asm volatile(
      "pushw %%fs\n\t"
      "movw %w[segment], %%fs\n"
      "1:\n\t"
      "addl %%fs:(%%si), %%eax\n\t"
      "addl %%eax, %%edx\n\t"
      "addw $4, %%si\n\t"
      "decw %%cx\n\t"
      "jnz 1b\n\t"
      "popw %%fs"
      : "+a"(sums.plain), "+d"(sums.running), "+S"(offset), "+c"(words)
      : [segment] "b"(segment)
      : "cc", "memory");
}

FrameSums frame_sums(const uint8_t* dac) {
  FrameSums sums = {0, 0};
  add_words(sums, screen_segment, 0, screen_bytes / 4);
  uint16_t data_segment;
  asm("movw %%ds, %0" : "=r"(data_segment));
  add_words(sums, data_segment, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(dac)),
            dac_values / 4);
  return sums;
}
