// The frame-capture build's one record: where the run stands in retraces, what has been written,
// and the timing figures its report gives.
#pragma once

#include <stdint.h>

struct CaptureState {
  bool started;              // the first status read has been seen: mode chosen, timer running
  bool virtual_clock;        // retraces come from the capture's own clock, not the VGA
  bool keyboard_only;        // no Escape of the capture's own: keys come from the keyboard alone
  bool last_in_retrace;      // the previous status read; true at first, so a run that starts
                             // inside a retrace does not count that one
  bool work_under_way;       // a retrace began: the next status read ends that frame's work
  bool interval_unmeasured;  // files were written since the last retrace began: skip one interval
  uint32_t retraces;         // retraces begun as the demo saw them, counting from 1
  uint16_t next_capture;     // index into capture_frames
  uint16_t retrace_time;     // interval timer reading as the latest frame's work began
  uint32_t first_bios_tick;
  uint32_t measured_intervals;    // intervals between one retrace and the next...
  uint32_t measured_ticks;        // ...and their timer ticks in all
  uint32_t lost_retraces;         // retraces that went by while the demo was still working
  uint16_t longest_work;          // timer ticks from a retrace to the next wait, at most...
  uint32_t longest_work_retrace;  // ...after this retrace
  uint16_t captures_written;
  uint16_t capture_failures;
  bool escape_queued;
  bool log_failed;  // a virtual-clock run could not write its per-retrace files whole
};

extern CaptureState capture;

void write_capture_report(uint8_t return_code);  // TIMING.TXT in the current folder
