// The PC's hardware facts, written once: the mode 13h screen, the palette hardware, the ports and
// bits the demo programs, the video modes and the program's memory block. The demo, every
// platform and every tool include this; it needs nothing but fixed-width integers.
#pragma once

#include <stdint.h>

// The mode 13h screen: 320 x 200 bytes at segment A000h, pixel (x, y) at offset y * 320 + x.
constexpr uint16_t screen_width = 320;
constexpr uint16_t screen_height = 200;
constexpr uint16_t screen_bytes = 64000;
constexpr uint16_t screen_segment = 0xA000;
static_assert(screen_bytes == screen_width * screen_height);

constexpr uint16_t screen_offset(uint16_t x, uint16_t y) {
  return y * screen_width + x;
}

// The DAC holds 256 colours of three channels, each 6 bits (0-63).
constexpr uint16_t dac_colours = 256;
constexpr uint16_t dac_values = dac_colours * 3;
constexpr uint8_t dac_channel_max = 63;

// I/O ports and interrupt numbers of the PC hardware the demo programs directly.
constexpr uint16_t pic_command_port = 0x20;  // 8259: end-of-interrupt
constexpr uint16_t pic_mask_port = 0x21;     // 8259: a set bit holds that line's interrupts back
constexpr uint16_t keyboard_data_port = 0x60;
constexpr uint16_t keyboard_control_port = 0x61;  // bit 7 pulsed: the keyboard may send again
constexpr uint16_t dac_read_index_port = 0x3C7;
constexpr uint16_t dac_write_index_port = 0x3C8;
constexpr uint16_t dac_data_port = 0x3C9;  // red, green, blue, then the index moves on
constexpr uint16_t input_status_port = 0x3DA;
// The 8253/8254 timer's channel 2, which only the frame-capture build programs. Its gate and the
// speaker's data line are bits 0 and 1 of port 61h, the keyboard control port.
constexpr uint16_t timer_channel2_port = 0x42;
constexpr uint16_t timer_command_port = 0x43;
constexpr uint8_t timer_channel2_gate_bit = 0x01;
constexpr uint8_t speaker_data_bit = 0x02;
constexpr uint32_t timer_ticks_per_second = 1193182;

constexpr uint8_t end_of_interrupt = 0x20;
constexpr uint8_t keyboard_line = 0x02;  // IRQ 1 in the mask register
constexpr uint8_t keyboard_ack_bit = 0x80;
constexpr uint8_t retrace_bit = 0x08;  // input status: vertical retrace under way
constexpr uint8_t keyboard_interrupt = 9;
constexpr uint8_t escape_scan_code = 0x01;
constexpr uint8_t key_release_bit = 0x80;  // a scan code with this bit set is a key let go

constexpr uint8_t video_mode_graphics = 0x13;  // 320 x 200, 256 colours
constexpr uint8_t video_mode_text = 0x03;      // 80 x 25 colour text

// The demo's own DOS memory block, 128 KiB; the rest of conventional memory is for the pictures.
constexpr uint16_t program_paragraphs = 8192;
