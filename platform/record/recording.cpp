// The recorder's hooks. Frame N's dump is taken as retrace N begins; the keys due at N come after
// it, so a press at N first shows in a later frame.
#include "platform/record/recording.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/frontend/demo_run.h"

namespace record {
namespace {

bool make_dump_directory(const std::filesystem::path& directory, std::string* error) {
  std::error_code failure;
  std::filesystem::create_directories(directory, failure);
  if (!failure && !std::filesystem::is_directory(directory, failure)) {
    failure = std::make_error_code(std::errc::not_a_directory);
  }
  // Checked up front so that an existing but unwritable folder fails before the demo starts, not
  // at the first dump. Files are created in it, which needs both write and search permission.
  if (!failure && access(directory.c_str(), W_OK | X_OK) != 0) {
    failure = std::error_code(errno, std::generic_category());
  }
  if (!failure)
    return true;
  *error = "cannot write frames to " + directory.string() + ": " + failure.message();
  return false;
}

}  // namespace

// `options_` and `pc_` are references, so both objects must outlive the recording. The keys are
// copied into the schedule, which later gains entries of its own.
Recording::Recording(const RecordOptions& options, host::VirtualPc& pc)
    : options_(options), pc_(pc) {
  for (const KeyPress& key : options.keys)
    keys_.add_press(key.frame, key.scan_code);
}

bool Recording::open_outputs(std::string* error) {
  if (options_.dump_directory && !make_dump_directory(*options_.dump_directory, error)) {
    return false;
  }
  if (!options_.trace_file)
    return true;
  trace_.reset(std::fopen(options_.trace_file->c_str(), "w"));
  if (trace_)
    return true;
  *error =
      "cannot write the trace to " + options_.trace_file->string() + ": " + std::strerror(errno);
  return false;
}

// The hooks capture `this`, so the recording must stay alive while the machine runs. Retraces
// count from 1, so the hook never asks for frame 0; its keys are handed over here.
void Recording::attach() {
  pc_.hooks.retrace_started = [this](uint64_t frame) { retrace_started(frame); };
  pc_.hooks.state_entered = [this](uint64_t frame, const char* state) {
    state_entered(frame, state);
  };
  deliver_keys(0);
}

bool Recording::finish(std::string* error) {
  // Frame 0 means no snapshot was taken, as retraces start at 1. latest_dumped_ avoids writing the
  // final frame twice when it was also selected by number.
  if (options_.frames.wants_last() && latest_.frame != 0 && !latest_dumped_ &&
      !write_frame_dump(*options_.dump_directory, latest_, options_.format, error)) {
    return false;
  }
  if (!trace_)
    return true;
  bool written = std::ferror(trace_.get()) == 0;
  // ferror has to be read while the stream is open. fclose flushes the rest, so it can still fail,
  // on a full disk for example; release() keeps the deleter from closing the stream again.
  written = std::fclose(trace_.release()) == 0 && written;
  if (!written)
    *error = "cannot write the trace to " + options_.trace_file->string();
  return written;
}

void Recording::retrace_started(uint64_t frame) {
  // The limit itself is still recorded: with max_frames 100, frame 100 is dumped and retrace 101
  // stops the run.
  if (frame > options_.max_frames) {
    throw frontend::RunStopped(
        frontend::exit_frame_limit,
        "stopped at the frame limit of " + std::to_string(options_.max_frames) + " retraces");
  }
  take_snapshot(frame);
  deliver_keys(frame);
}

void Recording::state_entered(uint64_t frame, const char* state) {
  if (trace_)
    std::fprintf(trace_.get(), "%llu %s\n", static_cast<unsigned long long>(frame), state);
  // Without a scripted Escape, one is scheduled relative to this state's start. add_press then
  // makes has_escape() true, so entering the state again adds no second one.
  if (std::strcmp(state, "ball-scroller") == 0 && !keys_.has_escape()) {
    keys_.add_press(frame + ball_scroller_escape_delay, escape_scan_code);
  }
}

void Recording::take_snapshot(uint64_t frame) {
  bool dump = options_.dump_directory && options_.frames.includes(frame);
  // Which frame is last is known only once the run ends, so with "last" wanted each frame
  // overwrites latest_ and finish() writes the one that remains.
  if (!dump && !options_.frames.wants_last())
    return;
  latest_.frame = frame;
  std::copy_n(pc_.screen(), screen_bytes, latest_.screen.begin());
  latest_.dac = pc_.dac();
  latest_dumped_ = dump;
  std::string error;
  if (dump && !write_frame_dump(*options_.dump_directory, latest_, options_.format, &error)) {
    throw frontend::RunStopped(frontend::exit_bad_usage, error);
  }
}

void Recording::deliver_keys(uint64_t frame) {
  for (uint8_t code : keys_.take(frame))
    pc_.key_event(code);
}

}  // namespace record
