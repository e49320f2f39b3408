// The virtual-clock run's files of one record per retrace: RETRACES.SUM holds each frame's sums
// (frame_sums.h) as two little-endian 32-bit words, frame 1 first; WORK.TIC holds each frame's
// work in interval timer ticks as a little-endian 16-bit word, up to the last frame whose work
// ended in a retrace wait. Records are buffered and written in blocks.
#pragma once

#include <stdint.h>

#include "platform/dos/capture/frame_sums.h"

bool retrace_log_open();  // creates both files; false if DOS refused one
void log_frame_sums(FrameSums sums);
void log_work_ticks(uint16_t ticks);
// Writes what is still buffered and closes both files; false if any write or close failed.
bool retrace_log_close();
