// The timer's ports: 43h takes the mode and latch commands, 42h is channel 2's counter, and bits 0
// and 1 of 61h are channel 2's gate and the speaker's data line.
#include "platform/dos/capture/interval_timer.h"

#include "frame/platform.h"

static constexpr uint16_t timer_command_port = 0x43;
static constexpr uint16_t channel2_port = 0x42;
static constexpr uint16_t speaker_port = 0x61;
static constexpr uint8_t channel2_gate = 0x01;
static constexpr uint8_t speaker_data = 0x02;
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
