// The mode 13h frame buffer at A000:0000 and the picture blocks DOS allocated, reached through
// FS or ES loaded for one routine and restored after it.
#include "pc/pc_layout.h"
#include "pc/platform.h"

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

// The string instructions write to ES:DI and read from DS:SI; with 16-bit addressing they count
// in CX and step DI and SI. Blocks move as 32-bit words, then the 0-3 bytes left over: a quarter
// of the steps, the same bytes in the same places (source and destination never overlap).
#define MOVE_WORDS_THEN_BYTES \
  "movw %%cx, %%ax\n\t"       \
  "shrw $2, %%cx\n\t"         \
  "rep movsl\n\t"             \
  "movw %%ax, %%cx\n\t"       \
  "andw $3, %%cx\n\t"         \
  "rep movsb\n\t"

void screen_fill(uint16_t offset, uint16_t count, uint8_t value) {
  uint32_t four = value * uint32_t{0x01010101};
  uint16_t bytes_left = count & 3;
  count >>= 2;
  asm volatile(
      "pushw %%es\n\t"
      "movw %%dx, %%es\n\t"
      "rep stosl\n\t"
      "movw %%bx, %%cx\n\t"
      "rep stosb\n\t"
      "popw %%es"
      : "+D"(offset), "+c"(count)
      : "a"(four), "d"(screen_segment), "b"(bytes_left)
      : "memory");
}

void screen_copy_near(uint16_t offset, const uint8_t* source, uint16_t count) {
  auto source_offset = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(source));
  asm volatile(
      "pushw %%es\n\t"
      "movw %%dx, %%es\n\t" MOVE_WORDS_THEN_BYTES "popw %%es"
      : "+D"(offset), "+S"(source_offset), "+c"(count)
      : "d"(screen_segment)
      : "ax", "memory");
}

void screen_copy_far(uint16_t offset, uint16_t segment, uint16_t source_offset, uint16_t count) {
  // The source is read through DS, so DS holds the block only while the copy runs.
  asm volatile(
      "pushw %%ds\n\t"
      "pushw %%es\n\t"
      "movw %%dx, %%es\n\t"
      "movw %%bx, %%ds\n\t" MOVE_WORDS_THEN_BYTES
      "popw %%es\n\t"
      "popw %%ds"
      : "+D"(offset), "+S"(source_offset), "+c"(count)
      : "d"(screen_segment), "b"(segment)
      : "ax", "memory");
}

void screen_copy_to_near(uint16_t offset, uint8_t* destination, uint16_t count) {
  auto destination_offset = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(destination));
  // ES is the program's segment throughout; DS holds the screen while the copy runs.
  asm volatile(
      "pushw %%ds\n\t"
      "movw %%dx, %%ds\n\t" MOVE_WORDS_THEN_BYTES "popw %%ds"
      : "+D"(destination_offset), "+S"(offset), "+c"(count)
      : "d"(screen_segment)
      : "ax", "memory");
}

// Each row as MOVE_WORDS_THEN_BYTES moves it, with AX holding the width; the screen side then
// steps over the rest of its 320-byte row (BX), the near side is packed.
#define MOVE_ROWS(screen_index) \
  "1:\n\t"                      \
  "movw %%ax, %%cx\n\t"         \
  "shrw $2, %%cx\n\t"           \
  "rep movsl\n\t"               \
  "movw %%ax, %%cx\n\t"         \
  "andw $3, %%cx\n\t"           \
  "rep movsb\n\t"               \
  "addw %%bx, " screen_index    \
  "\n\t"                        \
  "decw %%dx\n\t"               \
  "jnz 1b\n\t"

void screen_rows_to_near(uint16_t offset, uint8_t* destination, uint16_t width, uint16_t rows) {
  if (rows == 0)
    return;
  auto destination_offset = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(destination));
  uint16_t segment = screen_segment;
  asm volatile(
      "pushw %%ds\n\t"
      "movw %%cx, %%ds\n\t" MOVE_ROWS("%%si") "popw %%ds"
      : "+D"(destination_offset), "+S"(offset), "+c"(segment), "+d"(rows)
      : "a"(width), "b"(static_cast<uint16_t>(screen_width - width))
      : "memory");
}

void screen_rows_from_near(uint16_t offset, const uint8_t* source, uint16_t width, uint16_t rows) {
  if (rows == 0)
    return;
  auto source_offset = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(source));
  uint16_t segment = screen_segment;
  asm volatile(
      "pushw %%es\n\t"
      "movw %%cx, %%es\n\t" MOVE_ROWS("%%di") "popw %%es"
      : "+D"(offset), "+S"(source_offset), "+c"(segment), "+d"(rows)
      : "a"(width), "b"(static_cast<uint16_t>(screen_width - width))
      : "memory");
}

// One byte of the test: load the screen's byte, look it up, and MOVSB the source's byte over it
// when it may be replaced. The byte that must stay (rare: the pictures hide the letters only in
// a few places) goes out of line to label `keep`, which steps SI and DI on with CMPSB and comes
// back to `back`.
#define TEST_BYTE(keep, back)     \
  "movzbl %%es:(%%di), %%ebx\n\t" \
  "cmpb $0, (%%ebx,%%edx)\n\t"    \
  "je " #keep                     \
  "f\n\t"                         \
  "movsb\n" #back ":\n\t"
#define KEEP_BYTE(keep, back) #keep ":\n\tcmpsb\n\tjmp " #back "b\n\t"

// The ball scroller's every pixel, so it runs on the screen itself: ES holds the screen for the
// whole rectangle. Each row takes its first width % 4 bytes one at a time, then the rest four to
// a LOOP, so that most bytes cost four instructions; four that already show the source's own
// bytes are passed over with one 32-bit comparison, as nothing would change there whatever the
// table says (the letters' blank parts over the band's black, a ball over its image one column
// along). ES goes back to DS's value after (the
// program's segment, as everywhere else), so that no push moves the stack under the operands
// addressed through it.
void screen_rows_where_replaceable(uint16_t offset, const uint8_t* source, uint16_t width,
                                   uint16_t rows, uint16_t source_stride, const bool* replaceable) {
  if (rows == 0 || width == 0)
    return;
  auto source_offset = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(source));
  auto table = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(replaceable));
  uint16_t segment = screen_segment;
  uint16_t singles = width % 4;
  uint16_t quads = width / 4;
  uint16_t source_skip = source_stride - width;
  uint16_t screen_skip = screen_width - width;
  uint16_t count;
  uint32_t seen;
  asm volatile(
      "movw %[segment], %%es\n\t"
      "1:\n\t"
      "movw %[singles], %%cx\n\t"
      "jcxz 3f\n\t"
      "2:\n\t" TEST_BYTE(60, 70)
      "loop 2b\n\t"
      "3:\n\t"
      "movw %[quads], %%cx\n\t"
      "jcxz 5f\n\t"
      "4:\n\t"
      "movl %%es:(%%di), %%ebx\n\t"
      "cmpl (%%si), %%ebx\n\t"
      "je 8f\n\t" TEST_BYTE(61, 71) TEST_BYTE(62, 72) TEST_BYTE(63, 73) TEST_BYTE(64, 74)
      "loop 4b\n\t"
      "5:\n\t"
      "addw %[source_skip], %%si\n\t"
      "addw %[screen_skip], %%di\n\t"
      "decw %%ax\n\t"
      "jnz 1b\n\t"
      "jmp 9f\n\t"
      "8:\n\t"
      "addw $4, %%si\n\t"
      "addw $4, %%di\n\t"
      "loop 4b\n\t"
      "jmp 5b\n\t" KEEP_BYTE(60, 70) KEEP_BYTE(61, 71) KEEP_BYTE(62, 72) KEEP_BYTE(63, 73)
          KEEP_BYTE(64, 74)
      "9:\n\t"
      "movw %%ds, %%bx\n\t"
      "movw %%bx, %%es"
      : "+D"(offset), "+S"(source_offset), "+a"(rows), "=&c"(count), "=&b"(seen)
      : "d"(table), [segment] "m"(segment), [singles] "g"(singles), [quads] "g"(quads),
        [source_skip] "g"(source_skip), [screen_skip] "g"(screen_skip)
      : "memory", "cc");
}

// Each row as MOVE_WORDS_THEN_BYTES moves it, with AX holding the width, DS the block and ES the
// screen; BX and the screen's skip step over the rest of each side's stride. In a .COM program SS
// is the program's segment, so DS and ES are set back from it, and the operands on the stack are
// reached through SS whatever DS holds meanwhile.
void screen_rows_from_far(uint16_t offset, uint16_t segment, uint16_t source_offset, uint16_t width,
                          uint16_t rows, uint16_t source_stride, uint16_t screen_stride) {
  if (rows == 0)
    return;
  uint16_t screen = screen_segment;
  uint16_t screen_skip = screen_stride - width;
  uint16_t count;
  asm volatile(
      "movw %[screen], %%es\n\t"
      "movw %[segment], %%ds\n\t"
      "1:\n\t"
      "movw %%ax, %%cx\n\t"
      "shrw $2, %%cx\n\t"
      "rep movsl\n\t"
      "movw %%ax, %%cx\n\t"
      "andw $3, %%cx\n\t"
      "rep movsb\n\t"
      "addw %%bx, %%si\n\t"
      "addw %[screen_skip], %%di\n\t"
      "decw %%dx\n\t"
      "jnz 1b\n\t"
      "movw %%ss, %%bx\n\t"
      "movw %%bx, %%ds\n\t"
      "movw %%bx, %%es"
      : "+D"(offset), "+S"(source_offset), "+d"(rows), "=&c"(count)
      : "a"(width), "b"(static_cast<uint16_t>(source_stride - width)), [screen] "m"(screen),
        [segment] "m"(segment), [screen_skip] "m"(screen_skip)
      : "memory", "cc");
}

uint8_t far_read(uint16_t segment, uint16_t offset) {
  return peek(segment, offset);
}
