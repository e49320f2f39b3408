// Each file has a buffer of its own, written out with one DOS call when it fills.
#include "platform/dos/capture/retrace_log.h"

#include "platform/dos/capture/dos_file_writer.h"
#include "platform/dos/dos_extras.h"

namespace {

// Collects records in memory and writes them in blocks, so most retraces cost no DOS call. The two
// log functions feed append, which flushes a full buffer; closing flushes the rest. A failure is
// remembered per file and reported only by retrace_log_close.
constexpr uint16_t block_bytes = 512;

struct LogFile {
  bool open;
  bool failed;
  uint16_t handle;
  uint16_t length;
  uint8_t bytes[block_bytes];
};

struct RetraceLog {
  LogFile sums;
  LogFile ticks;
};

RetraceLog retrace_log = {{false, false, 0, 0, {}}, {false, false, 0, 0, {}}};

bool open_file(LogFile& file, const char* name) {
  file.open = dos_create(name, &file.handle);
  file.failed = !file.open;
  file.length = 0;
  return file.open;
}

// The buffer is emptied even if the write fails or the file never opened, so append always has
// room.
void flush(LogFile& file) {
  if (file.open && file.length != 0 && !dos_write_near(file.handle, file.bytes, file.length))
    file.failed = true;
  file.length = 0;
}

// Little-endian, as the host reads it.
void append(LogFile& file, uint32_t value, uint16_t bytes) {
  // Records of 8 and 2 bytes divide 512 evenly, so a block holds 64 sums or 256 tick counts and no
  // record is split.
  if (file.length + bytes > block_bytes)
    flush(file);
  for (uint16_t i = 0; i < bytes; ++i, value >>= 8)
    file.bytes[file.length++] = static_cast<uint8_t>(value);
}

bool close_file(LogFile& file) {
  flush(file);
  if (file.open && !dos_close_checked(file.handle))
    file.failed = true;
  file.open = false;
  return !file.failed;
}

}  // namespace

bool retrace_log_open() {
  // Separate calls, not one && expression, so the second file is tried even when the first fails.
  bool sums = open_file(retrace_log.sums, "RETRACES.SUM");
  bool ticks = open_file(retrace_log.ticks, "WORK.TIC");
  return sums && ticks;
}

void log_frame_sums(FrameSums sums) {
  append(retrace_log.sums, sums.plain, 4);
  append(retrace_log.sums, sums.running, 4);
}

void log_work_ticks(uint16_t ticks) {
  append(retrace_log.ticks, ticks, 2);
}

bool retrace_log_close() {
  bool sums = close_file(retrace_log.sums);
  bool ticks = close_file(retrace_log.ticks);
  return sums && ticks;
}
