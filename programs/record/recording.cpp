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

#include "content/pictures.h"
#include "pc/pc_layout.h"
#include "programs/frontend/demo_run.h"
#include "programs/record/interrupt_guard.h"
#include "programs/record/run_map.h"
#include "programs/record/temporary_file.h"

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

// Whether `output` names picture file `picture` of `run_folder`: the same file, or the name the
// machine would find it under (its DOS looks names up without regard to case).
bool is_picture_file(const std::filesystem::path& output, const std::filesystem::path& run_folder,
                     const char* picture) {
  std::error_code failure;
  if (std::filesystem::equivalent(output, run_folder / picture, failure))
    return true;
  std::filesystem::path folder = output.parent_path().empty() ? "." : output.parent_path();
  return strcasecmp(output.filename().c_str(), picture) == 0 &&
         std::filesystem::equivalent(folder, run_folder, failure);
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

bool Recording::refuse_picture_outputs(RecordFailure* failure) const {
  const std::pair<const std::optional<std::filesystem::path>*, const char*> outputs[] = {
      {&options_.trace_file, "the trace"},
      {&options_.dump_directory, "frames"},
      {&options_.video_file, "the video"}};
  for (const auto& [output, what] : outputs) {
    if (!*output)
      continue;
    for (const PictureFileLayout& picture : picture_files) {
      if (is_picture_file(**output, options_.directory, picture.name)) {
        *failure = {frontend::exit_bad_usage, std::string("will not write ") + what + " over " +
                                                  picture.name + ", a picture the demo loads"};
        return true;
      }
    }
  }
  return false;
}

// The trace and the video are renamed into place: two of them onto one file would lose one, and a
// FIFO, a device or a folder under the name would be replaced, not written.
bool Recording::refuse_shared_or_special_outputs(RecordFailure* failure) const {
  std::error_code ignored;
  if (options_.trace_file && options_.video_file &&
      std::filesystem::weakly_canonical(*options_.trace_file, ignored) ==
          std::filesystem::weakly_canonical(*options_.video_file, ignored)) {
    *failure = {frontend::exit_bad_usage,
                "--trace and --video both name " + options_.trace_file->string()};
    return true;
  }
  struct stat existing {};
  if (options_.trace_file && stat(options_.trace_file->c_str(), &existing) == 0 &&
      !S_ISREG(existing.st_mode)) {
    *failure = {
        frontend::exit_bad_usage,
        "will not write the trace to " + options_.trace_file->string() + ": not a regular file"};
    return true;
  }
  return false;
}

bool Recording::open_trace(RecordFailure* failure) {
  InterruptsHeld held;  // until the temporary is guarded
  std::string error;
  int descriptor = create_temporary_beside(*options_.trace_file, &trace_temporary_, &error);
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

bool Recording::finish_trace(RecordFailure* failure) {
  bool written = std::ferror(trace_.get()) == 0;
  written = std::fclose(trace_.release()) == 0 && written;
  int reason = errno;
  std::string error;
  if (written && replace_with(trace_temporary_, *options_.trace_file, &error)) {
    forget_file(trace_temporary_);
    trace_temporary_.clear();
    return true;
  }
  if (!written)
    error =
        "cannot write the trace to " + options_.trace_file->string() + ": " + std::strerror(reason);
  *failure = {frontend::exit_bad_usage, error};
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
  if (refuse_picture_outputs(failure) || refuse_shared_or_special_outputs(failure))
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
  std::string past_the_end =
      options_.frames.frames_past_the_end(std::min(pc_.retraces(), options_.max_frames));
  if (options_.dump_directory && !past_the_end.empty())
    remarks_.push_back(past_the_end);
  std::string error;
  if (options_.frames.wants_last() && latest_.frame != 0 && !latest_dumped_ &&
      !write_frame_dump(*options_.dump_directory, latest_, options_.format, &error)) {
    *failure = {frontend::exit_bad_usage, error};
    return false;
  }
  if (trace_ && !finish_trace(failure))
    return false;
  std::string closing;
  bool written = video_.finish(progress_.get(), &error, &closing);
  progress_.reset();
  release_interrupts();
  if (!written) {
    *failure = {frontend::exit_video_failed, error};
    return false;
  }
  if (!closing.empty())
    remarks_.push_back(closing);
  return true;
}

// The progress line shows only once the run is over and its segments are being encoded, so the
// message that ends the run has its line to itself.
void Recording::stop(int exit_code, const std::string& message) {
  if (video_.in_worker())
    video_.end_worker();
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
    stop(frontend::exit_bad_usage, error);
  }
}

}  // namespace record
