// I/O ports and interrupt numbers of the PC hardware the demo programs directly.
#pragma once

#include <stdint.h>

constexpr uint16_t pic_command_port = 0x20;  // 8259: end-of-interrupt
constexpr uint16_t pic_mask_port = 0x21;     // 8259: a set bit holds that line's interrupts back
constexpr uint16_t keyboard_data_port = 0x60;
constexpr uint16_t keyboard_control_port = 0x61;  // bit 7 pulsed: the keyboard may send again
constexpr uint16_t dac_write_index_port = 0x3C8;
constexpr uint16_t dac_data_port = 0x3C9;  // red, green, blue, then the index moves on
constexpr uint16_t input_status_port = 0x3DA;

constexpr uint8_t end_of_interrupt = 0x20;
constexpr uint8_t keyboard_line = 0x02;  // IRQ 1 in the mask register
constexpr uint8_t keyboard_ack_bit = 0x80;
constexpr uint8_t retrace_bit = 0x08;  // input status: vertical retrace under way
constexpr uint8_t keyboard_interrupt = 9;

constexpr uint8_t video_mode_graphics = 0x13;  // 320 x 200, 256 colours
constexpr uint8_t video_mode_text = 0x03;      // 80 x 25 colour text
