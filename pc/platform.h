// The PC services the demo uses: DOS, the BIOS, the VGA and keyboard hardware,
// as plain functions. Each platform (the host PC model, DOS) implements every one of them; the demo
// calls nothing else.
#pragma once

#include <stdint.h>

// A real-mode far address, as the interrupt vector table holds it.
struct FarAddress {
  uint16_t offset;
  uint16_t segment;
};

// DOS, interrupt 21h. The bool results say whether DOS reported success.
void dos_resize_program(uint16_t paragraphs);               // 4Ah on the program's own block
bool dos_open(const char* name, uint16_t* handle);          // 3Dh, access mode 0 (read)
bool dos_seek_end(uint16_t handle, uint32_t* size);         // 42h, mode 2, offset 0
bool dos_seek_start(uint16_t handle);                       // 42h, mode 0, offset 0
bool dos_allocate(uint16_t paragraphs, uint16_t* segment);  // 48h
bool dos_read(uint16_t handle, uint16_t segment, uint16_t count,
              uint16_t* bytes_read);              // 3Fh into segment:0000
void dos_close(uint16_t handle);                  // 3Eh
void dos_print(const char* text);                 // 09h, the text ends in '$'
[[noreturn]] void dos_exit(uint8_t return_code);  // 4Ch

// Why a picture could not be loaded. DOS prints nothing for it; a host explains it to its user.
// The last two: the reads found more or fewer bytes than the size said (the file changed, or DOS
// gave the size of a file of 4 GiB or more modulo 4 GiB).
enum class LoadFailure : uint8_t {
  open,
  size,
  too_large,
  too_short,
  allocate,
  rewind,
  read,
  more_than_size,
  less_than_size,
};
void explain_load_failure(const char* name, LoadFailure why);

// BIOS.
void bios_set_mode(uint8_t mode);  // interrupt 10h, function 00h: 13h graphics, 03h text
bool bios_key_waiting();           // interrupt 16h, function 01h: a key is queued, not taken
uint8_t bios_read_key();           // interrupt 16h, function 00h: the next key's ASCII code

// Hardware ports and the interrupt system.
uint8_t port_in(uint16_t port);
void port_out(uint16_t port, uint8_t value);
// OUTSB: `count` bytes to one port in order, as that many port_out calls would write them.
void port_out_bytes(uint16_t port, const uint8_t* bytes, uint16_t count);
// Colours of the DAC as port_out would write them, one colour at a time: its index to port 3C8h,
// then its red, green and blue from channels[3 * index] (a table of 256 colours) to port 3C9h.
// `count` colours from `first` on, upwards or downwards (the index wraps, 0 after 255).
void dac_write_colours(const uint8_t* channels, uint8_t first, uint16_t count, bool downwards);
void disable_interrupts();  // cli
void enable_interrupts();   // sti
FarAddress read_vector(uint8_t number);
void write_vector(uint8_t number, FarAddress routine);
// The entry point that runs key_filter() when the keyboard interrupt fires.
FarAddress key_filter_entry();
// From inside an interrupt routine: hand the interrupt on to `routine` as if never hooked.
void chain_interrupt(FarAddress routine);

// The mode 13h frame buffer at segment A000h, by offset y * 320 + x.
uint8_t screen_read(uint16_t offset);
void screen_write(uint16_t offset, uint8_t value);
void screen_fill(uint16_t offset, uint16_t count, uint8_t value);
void screen_copy_near(uint16_t offset, const uint8_t* source, uint16_t count);
void screen_copy_far(uint16_t offset, uint16_t segment, uint16_t source_offset, uint16_t count);
void screen_copy_to_near(uint16_t offset, uint8_t* destination, uint16_t count);  // screen to DS
// A rectangle of `rows` rows of `width` bytes, 320 apart on the screen and packed in near memory,
// as one row copy each would move them.
void screen_rows_to_near(uint16_t offset, uint8_t* destination, uint16_t width, uint16_t rows);
void screen_rows_from_near(uint16_t offset, const uint8_t* source, uint16_t width, uint16_t rows);
// The same rectangle from near rows `source_stride` apart, each byte written only where
// `replaceable` (one entry per colour) marks the screen byte it would replace: the test is the
// screen's, byte by byte, so the order of the bytes changes nothing.
void screen_rows_where_replaceable(uint16_t offset, const uint8_t* source, uint16_t width,
                                   uint16_t rows, uint16_t source_stride, const bool* replaceable);

// `rows` rows of `width` bytes from a DOS block, `source_stride` apart there and `screen_stride`
// apart on the screen, as one screen_copy_far a row would move them.
void screen_rows_from_far(uint16_t offset, uint16_t segment, uint16_t source_offset, uint16_t width,
                          uint16_t rows, uint16_t source_stride, uint16_t screen_stride);

// A byte of a memory block obtained from dos_allocate.
uint8_t far_read(uint16_t segment, uint16_t offset);

// Tells a host's recorder which state of the run order begins now; does nothing on DOS.
void trace_state(const char* state);
