// TIMING.TXT: one "name value" line per figure, in CR LF lines as DOS writes text.
#include "pc/platform.h"
#include "platform/dos/capture/capture_plan.h"
#include "platform/dos/capture/capture_state.h"
#include "platform/dos/capture/decimal_text.h"
#include "platform/dos/capture/dos_file_writer.h"
#include "platform/dos/capture/interval_timer.h"
#include "platform/dos/dos_extras.h"

namespace {

// The text is built here in full and goes to DOS in one write; length, not a terminator, marks its
// end.
struct ReportText {
  uint8_t bytes[512];
  uint16_t length;
};

ReportText report = {{}, 0};

void append_text(const char* text) {
  // Text that no longer fits is cut off at 512 bytes. The fifteen lines below need at most 418,
  // even with ten digits in each.
  while (*text != '\0' && report.length < sizeof report.bytes)
    report.bytes[report.length++] = static_cast<uint8_t>(*text++);
}

void append_line(const char* name, uint32_t value) {
  // Ten digits for 4294967295, plus the terminator that write_decimal leaves to its caller.
  char number[11];
  number[write_decimal(value, number)] = '\0';
  append_text(name);
  append_text(" ");
  append_text(number);
  append_text("\r\n");
}

}  // namespace

// program_ending calls this after closing the retrace log, so log_failed already covers that
// close.
void write_capture_report(uint8_t return_code) {
  report.length = 0;
  append_line("return-code", return_code);
  append_line("virtual-clock", capture.virtual_clock ? 1 : 0);
  append_line("retraces", capture.retraces);
  append_line("captures-written", capture.captures_written);
  append_line("capture-failures", capture.capture_failures);
  // next_capture moves on after a failed write too, so this counts only frames never reached:
  // three planned and a run ending after the first gives 2.
  append_line("captures-missed", capture_frame_count - capture.next_capture);
  append_line("log-failed", capture.log_failed ? 1 : 0);
  append_line("escape-queued", capture.escape_queued ? 1 : 0);
  append_line("lost-retraces", capture.lost_retraces);
  append_line("measured-intervals", capture.measured_intervals);
  // Virtual-clock runs measure no intervals, so the zero test prevents a division by zero there.
  append_line("mean-interval-ticks", capture.measured_intervals == 0
                                         ? 0
                                         : capture.measured_ticks / capture.measured_intervals);
  append_line("longest-work-ticks", capture.longest_work);
  append_line("longest-work-retrace", capture.longest_work_retrace);
  // first_bios_tick is set only at the first status read; before that there is no starting point
  // to subtract.
  append_line("bios-ticks", capture.started ? bios_tick_count() - capture.first_bios_tick : 0);
  append_line("largest-free-paragraphs", dos_largest_free_block());
  uint16_t handle;
  if (dos_create("TIMING.TXT", &handle)) {
    dos_write_near(handle, report.bytes, report.length);
    dos_close_checked(handle);
  }
}
