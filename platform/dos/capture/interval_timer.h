// Time for the frame-capture build's timing report: channel 2 of the 8253/8254 timer, counting
// timer_ticks_per_second (pc/pc_layout.h), and the BIOS tick count at 0040:006Ch. Channel 2
// drives only the speaker, so taking it over leaves DOS's clock (channel 0) alone.
#pragma once

#include <stdint.h>

void interval_timer_start();  // channel 2 free-running, speaker kept silent
void interval_timer_stop();   // gate and speaker bits as they were
// The counter, which counts down from 65536 and wraps: the ticks from a later reading to an
// earlier one are (earlier - later) mod 65536.
uint16_t interval_timer_read();
uint32_t bios_tick_count();  // about 18.2 a second since midnight
