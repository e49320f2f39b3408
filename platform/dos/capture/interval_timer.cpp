// The timer's ports: the command port takes the mode and latch commands, channel 2's port is its
// counter, and two bits of the keyboard control port are channel 2's gate and the speaker's data.
#include "platform/dos/capture/interval_timer.h"

#include "pc/pc_layout.h"
#include "pc/platform.h"

static constexpr uint16_t speaker_port = keyboard_control_port;
static constexpr uint16_t channel2_port = timer_channel2_port;
static constexpr uint8_t channel2_gate = timer_channel2_gate_bit;
static constexpr uint8_t speaker_data = speaker_data_bit;
static constexpr uint8_t channel2_rate_generator = 0xb4;  // channel 2, low then high byte, mode 2
static constexpr uint8_t channel2_latch = 0x80;

static uint8_t speaker_bits_before = 0;

void interval_timer_start() {
  uint8_t bits = port_in(speaker_port);
  speaker_bits_before = bits & (channel2_gate | speaker_data);
  port_out(speaker_port, static_cast<uint8_t>((bits & ~speaker_data) | channel2_gate));
  port_out(timer_command_port, channel2_rate_generator);
  port_out(channel2_port, 0);  // a count of 0 is 65536
  port_out(channel2_port, 0);
}

void interval_timer_stop() {
  uint8_t bits = port_in(speaker_port) & ~(channel2_gate | speaker_data);
  port_out(speaker_port, static_cast<uint8_t>(bits | speaker_bits_before));
}

uint16_t interval_timer_read() {
  port_out(timer_command_port, channel2_latch);
  uint8_t low = port_in(channel2_port);
  uint8_t high = port_in(channel2_port);
  return static_cast<uint16_t>(high << 8 | low);
}

uint32_t bios_tick_count() {
  uint32_t ticks;
  asm volatile(
      "pushw %%fs\n\t"
      "movw %%ax, %%fs\n\t"
      "movl %%fs:0x6c, %%eax\n\t"
      "popw %%fs"
      : "=a"(ticks)
      : "0"(uint32_t{0x40})
      : "memory");
  return ticks;
}
