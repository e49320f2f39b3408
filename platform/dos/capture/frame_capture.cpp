// The frame-capture build's watch on the demo. A retrace begins, as the demo sees it, when a
// status read shows the retrace bit after one that did not: the recorder numbers its frames the
// same way, so frame N here and there is the screen as the demo's Nth wait ends.
#include "platform/dos/capture/frame_capture.h"

#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "platform/dos/capture/capture_plan.h"
#include "platform/dos/capture/capture_state.h"
#include "platform/dos/capture/decimal_text.h"
#include "platform/dos/capture/dos_file_writer.h"
#include "platform/dos/capture/frame_sums.h"
#include "platform/dos/capture/interval_timer.h"
#include "platform/dos/capture/retrace_log.h"
#include "platform/dos/dos_extras.h"
#include "platform/dos/program_watch.h"

// The timer ticks from one mode 13h retrace to the next, at 70.086 retraces a second: 17025.
static constexpr uint16_t retrace_ticks =
    static_cast<uint16_t>((timer_ticks_per_second * 1000 + 70086 / 2) / 70086);

CaptureState capture = {
    .started = false,
    .virtual_clock = false,
    .keyboard_only = false,
    .last_in_retrace = true,
    .work_under_way = false,
    .interval_unmeasured = false,
    .retraces = 0,
    .next_capture = 0,
    .retrace_time = 0,
    .first_bios_tick = 0,
    .measured_intervals = 0,
    .measured_ticks = 0,
    .lost_retraces = 0,
    .longest_work = 0,
    .longest_work_retrace = 0,
    .captures_written = 0,
    .capture_failures = 0,
    .escape_queued = false,
    .log_failed = false,
};

static uint8_t dac_copy[dac_values];

// A byte of the program segment prefix, which begins the program's own segment at offset 0.
static uint8_t prefix_byte(uint16_t offset) {
  uint8_t value;
  asm volatile("movb (%%bx), %%al" : "=a"(value) : "b"(offset) : "memory");
  return value;
}

// The command tail DOS copied into the program segment prefix: a length byte at 80h, then the
// text and a CR. Whether "/L" (either case) is anywhere in it, for the switch letter L. It is
// read at the first status read, before any file is created, which is when DOS could reuse that
// room as a transfer area.
static bool switch_given(char letter) {
  constexpr uint16_t tail = 0x80;
  const char lower = static_cast<char>(letter | 0x20);
  uint8_t length = prefix_byte(tail);
  if (length > 126)
    length = 126;
  for (uint16_t i = 1; i < length; ++i) {
    uint8_t next = prefix_byte(tail + i + 1);
    if (prefix_byte(tail + i) == '/' && (next == letter || next == lower))
      return true;
  }
  return false;
}

// "F0001520.RAW": the 8.3 form of the recorder's frame-001520.raw.
static void capture_file_name(uint32_t frame, char* name) {
  name[0] = 'F';
  write_decimal(frame, name + 1, 7);
  const char extension[] = ".RAW";
  for (int i = 0; i < 5; ++i)
    name[8 + i] = extension[i];
}

// The DAC as the demo left it, read back through 3C7h/3C9h in one string input. Every palette
// write of the demo sets its own index first, so switching the DAC to reading here disturbs
// nothing. INSB writes to ES:DI, and ES is the program's segment throughout.
static void read_dac() {
  port_out(dac_read_index_port, 0);
  uint8_t* destination = dac_copy;
  uint16_t count = dac_values;
  asm volatile("rep insb" : "+D"(destination), "+c"(count) : "d"(dac_data_port) : "memory");
}

static bool write_capture(uint32_t frame) {
  char name[13];
  capture_file_name(frame, name);
  uint16_t handle;
  if (!dos_create(name, &handle))
    return false;
  bool written = dos_write_far(handle, screen_segment, screen_bytes) &&
                 dos_write_near(handle, dac_copy, dac_values);
  return dos_close_checked(handle) && written;
}

// Interrupt 16h, function 05h: Escape (scan code 01h, ASCII 1Bh) into the BIOS queue, where the
// keyboard interrupt would have put it.
static void queue_escape() {
  uint16_t function = 0x0500;
  constexpr uint16_t escape_key = escape_scan_code << 8 | 0x1b;  // scan code, ASCII ESC
  asm volatile("int $0x16" : "+a"(function) : "c"(escape_key) : "cc", "memory");
  capture.escape_queued = true;
}

static void measure_interval(uint16_t now) {
  uint16_t ticks = static_cast<uint16_t>(capture.retrace_time - now);  // the counter counts down
  capture.measured_ticks += ticks;
  ++capture.measured_intervals;
  uint16_t periods = static_cast<uint16_t>((ticks + retrace_ticks / 2) / retrace_ticks);
  if (periods > 1)
    capture.lost_retraces += periods - 1u;
}

static void retrace_began() {
  uint16_t now = interval_timer_read();
  ++capture.retraces;
  if (!capture.virtual_clock && capture.retraces > 1 && !capture.interval_unmeasured)
    measure_interval(now);
  capture.interval_unmeasured = false;
  capture.retrace_time = now;
  capture.work_under_way = true;

  bool wanted = capture.next_capture < capture_frame_count &&
                capture_frames[capture.next_capture] == capture.retraces;
  if (wanted || capture.virtual_clock)
    read_dac();
  if (capture.virtual_clock)
    log_frame_sums(frame_sums(dac_copy));
  if (wanted) {
    ++capture.next_capture;
    if (write_capture(capture.retraces))
      ++capture.captures_written;
    else
      ++capture.capture_failures;
    // The writes took time the demo did not: neither this frame nor the next interval counts.
    capture.interval_unmeasured = true;
    if (!capture.virtual_clock)
      capture.work_under_way = false;
  }
  if (capture.retraces == capture_escape_frame && !capture.keyboard_only)
    queue_escape();
  // On the virtual clock no retrace can be missed, so the frame's work is timed from here, after
  // the capture's own.
  if (capture.virtual_clock)
    capture.retrace_time = interval_timer_read();
}

// The first read after a retrace began is the demo's next wait starting: its work is done.
static void work_ended() {
  capture.work_under_way = false;
  uint16_t work = static_cast<uint16_t>(capture.retrace_time - interval_timer_read());
  if (capture.virtual_clock)
    log_work_ticks(work);
  if (work > capture.longest_work) {
    capture.longest_work = work;
    capture.longest_work_retrace = capture.retraces;
  }
}

static void start() {
  capture.started = true;
  capture.virtual_clock = switch_given('V');
  capture.keyboard_only = switch_given('K');
  if (capture.virtual_clock && !retrace_log_open())
    capture.log_failed = true;
  interval_timer_start();
  capture.first_bios_tick = bios_tick_count();
}

// On the virtual clock every read answers the opposite of the one before: a wait for the next
// retrace takes two reads, and each ends in a fresh one.
static uint8_t virtual_status(uint8_t status) {
  uint8_t others = status & static_cast<uint8_t>(~retrace_bit);
  return capture.last_in_retrace ? others : static_cast<uint8_t>(others | retrace_bit);
}

uint8_t input_status_seen(uint8_t status) {
  if (!capture.started)
    start();
  if (capture.virtual_clock)
    status = virtual_status(status);
  bool in_retrace = (status & retrace_bit) != 0;
  bool edge = in_retrace && !capture.last_in_retrace;
  capture.last_in_retrace = in_retrace;
  if (capture.work_under_way)
    work_ended();
  if (edge)
    retrace_began();
  return status;
}

void program_ending(uint8_t return_code) {
  if (capture.started) {
    interval_timer_stop();
    if (capture.virtual_clock && !retrace_log_close())
      capture.log_failed = true;
  }
  write_capture_report(return_code);
}
