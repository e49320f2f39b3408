// The recorder's hooks. Frame N's dump and video frame are taken as retrace N begins; the keys due
// at N come after it, so a press at N first shows in a later frame.
#include "programs/record/recording.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "files/output_rule.h"
#include "files/whole_file.h"
#include "frame/pc_layout.h"
#include "programs/frontend/demo_run.h"
#include "programs/frontend/picture_folder.h"
#include "programs/record/interrupt_guard.h"
#include "programs/record/run_map.h"

namespace record {
namespace {

bool make_dump_directory(const std::filesystem::path& directory, std::string* error) {
  std::error_code failure;
  std::filesystem::create_directories(directory, failure);
  if (!failure && !std::filesystem::is_directory(directory, failure)) {
    failure = std::make_error_code(std::errc::not_a_directory);
  }
  if (!failure && access(directory.c_str(), W_OK | X_OK) != 0) {
    failure = std::error_code(errno, std::generic_category());
  }
  if (!failure)
    return true;
  *error = "cannot write frames to " + directory.string() + ": " + failure.message();
  return false;
}

// Whether `name` is a frame file the dump writes: frame-NNNNNN.raw or .png (six digits or more)
// in `format`, of a frame it takes (any frame may be the last).
bool dumped_frame_name(const std::string& name, const RecordOptions& options) {
  const bool raw = name.ends_with(".raw"), png = name.ends_with(".png");
  if (!name.starts_with("frame-") || !(raw || png) || (raw && options.format == DumpFormat::png) ||
      (png && options.format == DumpFormat::raw)) {
    return false;
  }
  const std::string digits = name.substr(6, name.size() - 10);
  if (digits.size() < 6 || digits.size() > 19 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  const uint64_t frame = std::stoull(digits);
  return frame_file_name(frame, raw ? ".raw" : ".png") == name &&
         (options.frames.includes(frame) || options.frames.wants_last());
}

std::string frames_word(uint64_t count) {
  return std::to_string(count) + (count == 1 ? " retrace" : " retraces");
}

}  // namespace

Recording::Recording(const RecordOptions& options, host::VirtualPc& pc)
    : options_(options), pc_(pc), keys_(options.keys, pc) {}

Recording::~Recording() {
  if (video_.in_worker() || trace_temporary_.empty())
    return;
  trace_.reset();
  std::error_code ignored;
  std::filesystem::remove(trace_temporary_, ignored);
  forget_file(trace_temporary_);
}

bool Recording::refuse_outputs_against_the_rule(RecordFailure* failure) const {
  files::OutputRule rule(options_.directory, frontend::picture_names());
  if (options_.dump_directory) {
    rule.add_folder(*options_.dump_directory, "--dump", "the frames",
                    [this](const std::string& name) { return dumped_frame_name(name, options_); });
  }
  if (options_.trace_file)
    rule.add_file(*options_.trace_file, "--trace", "the trace");
  if (options_.video_file)
    rule.add_file(*options_.video_file, "--video", "the video");
  std::string error;
  if (rule.check(&error))
    return false;
  *failure = {frontend::exit_bad_usage, error};
  return true;
}

bool Recording::open_trace(RecordFailure* failure) {
  InterruptsHeld held;  // until the temporary is guarded
  std::string error;
  int descriptor = files::create_temporary_beside(*options_.trace_file, &trace_temporary_, &error);
  if (descriptor >= 0) {
    fcntl(descriptor, F_SETFD, FD_CLOEXEC);  // not inherited by ffmpeg
    guard_file(trace_temporary_);
    trace_.reset(fdopen(descriptor, "w"));
    if (!trace_) {
      error = "cannot write the trace to " + options_.trace_file->string() + ": " +
              std::strerror(errno);
      close(descriptor);
    }
  } else {
    error = "cannot write the trace to " + options_.trace_file->string() +
            error.substr(error.find(':'));
  }
  if (trace_)
    return true;
  *failure = {frontend::exit_bad_usage, error};
  return false;
}

// Flushed and synced under its temporary name; renamed with the run's other outputs.
bool Recording::close_trace(RecordFailure* failure) {
  std::FILE* file = trace_.release();
  bool written = std::fflush(file) == 0 && std::ferror(file) == 0 &&
                 (fsync(fileno(file)) == 0 || errno == EINVAL);
  int reason = written ? 0 : errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    reason = errno;
  }
  if (written)
    return true;
  *failure = {frontend::exit_output_failed, "cannot write the trace to " +
                                                options_.trace_file->string() + ": " +
                                                std::strerror(reason != 0 ? reason : EIO)};
  return false;
}

// On a trial run, before ffmpeg or a temporary is there to be inherited. Without a map the run
// cannot start (a picture is missing) and will say why; the video then has no frames.
bool Recording::lay_out_video(VideoTimeline* timeline, RecordFailure* failure) {
  timeline->retraces = 0;
  std::string error;
  std::optional<frontend::PlainRun> map = map_run(options_);
  if (map && !clip_timeline(options_.video_from, options_.video_to, options_.video.rate, *map,
                            timeline, &error)) {
    *failure = {frontend::exit_bad_usage, error};
    return false;
  }
  return true;
}

bool Recording::open_outputs(RecordFailure* failure) {
  if (refuse_outputs_against_the_rule(failure))
    return false;
  std::string error;
  if (options_.dump_directory && !make_dump_directory(*options_.dump_directory, &error)) {
    *failure = {frontend::exit_bad_usage, error};
    return false;
  }
  VideoTimeline timeline;
  if (options_.video_file && !lay_out_video(&timeline, failure))
    return false;
  guard_interrupts();
  if (options_.trace_file && !open_trace(failure))
    return false;
  // A run that will not reach a retrace (a picture fails to load) has no video to give.
  if (!options_.video_file || timeline.frames() == 0)
    return true;
  unsigned segments =
      options_.video_segments.value_or(useful_segments(timeline.frames(), usable_cores()));
  if (!video_.start(options_.video, *options_.video_file, timeline, segments, &error)) {
    *failure = {frontend::exit_video_failed, error};
    return false;
  }
  return true;
}

void Recording::attach() {
  pc_.hooks.retrace_started = [this](uint64_t frame) { retrace_started(frame); };
  pc_.hooks.state_entered = [this](uint64_t frame, const char* state) {
    state_entered(frame, state);
  };
  keys_.retrace_started(0);
}

void Recording::show_progress(std::FILE* stream) {
  if (video_.running())
    progress_ = std::make_unique<ProgressLine>(stream, video_.frames());
}

bool Recording::finish(RecordFailure* failure) {
  if (video_.in_worker())
    video_.end_worker();
  // At the frame limit, the retrace past it began but was not recorded.
  std::string past_the_end = options_.frames.frames_past_the_end(
      std::min(pc_.retraces(), options_.max_frames), stopped_how_.c_str());
  if (options_.dump_directory && !past_the_end.empty())
    remarks_.push_back(past_the_end);
  std::string error;
  if (options_.frames.wants_last() && latest_.frame != 0 && !latest_dumped_ &&
      !write_frame_dump(*options_.dump_directory, latest_, options_.format, &error)) {
    *failure = {frontend::exit_output_failed, error};
    return false;
  }
  if (trace_ && !close_trace(failure))
    return false;
  bool made = video_.finish(progress_.get(), &error);
  progress_.reset();
  if (!made) {
    *failure = {frontend::exit_video_failed, error};
    return false;
  }
  // Every output whole: they take their names together, a signal held off meanwhile, so that a
  // stopped run keeps what stood under each name and a finished one has every output new.
  std::string closing;
  {
    InterruptsHeld held;
    if (!video_.name_file(&error, &closing)) {
      *failure = {frontend::exit_video_failed, error};
      return false;
    }
    if (!trace_temporary_.empty()) {
      if (!files::replace_with(trace_temporary_, *options_.trace_file, &error)) {
        forget_file(trace_temporary_);
        trace_temporary_.clear();
        *failure = {frontend::exit_output_failed, error};
        return false;
      }
      forget_file(trace_temporary_);
      trace_temporary_.clear();
    }
  }
  release_interrupts();
  if (!closing.empty() && !options_.quiet)
    remarks_.push_back(closing);
  return true;
}

// The progress line shows only once the run is over and its segments are being encoded, so the
// message that ends the run has its line to itself.
void Recording::stop(int exit_code, const std::string& message) {
  if (video_.in_worker())
    video_.end_worker();
  stopped_how_ = "the recorder stopped";
  throw frontend::RunStopped(exit_code, message);
}

void Recording::retrace_started(uint64_t frame) {
  if (frame > options_.max_frames) {
    stop(frontend::exit_frame_limit,
         "stopped at the frame limit of " + frames_word(options_.max_frames));
  }
  if (video_.running())
    video_.retrace_started(frame, pc_.screen(), pc_.dac());
  if (!video_.in_worker())
    take_snapshot(frame);
  keys_.retrace_started(frame);
}

void Recording::state_entered(uint64_t frame, const char* state) {
  if (trace_ && !video_.in_worker())
    std::fprintf(trace_.get(), "%llu %s\n", static_cast<unsigned long long>(frame), state);
  keys_.state_entered(frame, state);
}

void Recording::take_snapshot(uint64_t frame) {
  bool dump = options_.dump_directory && options_.frames.includes(frame);
  if (!dump && !options_.frames.wants_last())
    return;
  latest_.frame = frame;
  std::copy_n(pc_.screen(), screen_bytes, latest_.screen.begin());
  latest_.dac = pc_.dac();
  latest_dumped_ = dump;
  std::string error;
  if (dump && !write_frame_dump(*options_.dump_directory, latest_, options_.format, &error)) {
    stop(frontend::exit_output_failed, error);
  }
}

}  // namespace record
