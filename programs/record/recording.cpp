// The recorder's hooks. Frame N's dump and video frame are taken as retrace N begins; the keys due
// at N come after it, so a press at N first shows in a later frame.
#include "programs/record/recording.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "frame/pc_layout.h"
#include "programs/frontend/demo_run.h"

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

bool Recording::open_outputs(RecordFailure* failure) {
  if (refuse_picture_outputs(failure))
    return false;
  std::string error;
  if (options_.dump_directory && !make_dump_directory(*options_.dump_directory, &error)) {
    *failure = {frontend::exit_bad_usage, error};
    return false;
  }
  if (options_.trace_file) {
    trace_.reset(std::fopen(options_.trace_file->c_str(), "we"));  // not inherited by ffmpeg
    if (!trace_) {
      *failure = {frontend::exit_bad_usage, "cannot write the trace to " +
                                                options_.trace_file->string() + ": " +
                                                std::strerror(errno)};
      return false;
    }
  }
  if (options_.video_file && !video_.start(options_.video, *options_.video_file, &error)) {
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

void Recording::show_progress(std::FILE* stream, uint64_t expected_frames) {
  if (video_.running())
    progress_ = std::make_unique<ProgressLine>(stream, expected_frames);
}

bool Recording::finish(RecordFailure* failure) {
  progress_.reset();
  // At the frame limit, the retrace past it began but was not recorded.
  uint64_t last_frame = std::min(pc_.retraces(), options_.max_frames);
  uint64_t last_named = options_.frames.last_named();
  if (options_.dump_directory && last_frame > 0 && last_named > last_frame) {
    remark_ = "the run ended after " + frames_word(last_frame) + "; frames " +
              std::to_string(last_frame + 1) + "-" + std::to_string(last_named) +
              " asked for were not written";
  }
  std::string error;
  if (options_.frames.wants_last() && latest_.frame != 0 && !latest_dumped_ &&
      !write_frame_dump(*options_.dump_directory, latest_, options_.format, &error)) {
    *failure = {frontend::exit_bad_usage, error};
    return false;
  }
  if (trace_) {
    bool written = std::ferror(trace_.get()) == 0;
    written = std::fclose(trace_.release()) == 0 && written;
    if (!written) {
      *failure = {frontend::exit_bad_usage, "cannot write the trace to " +
                                                options_.trace_file->string() + ": " +
                                                std::strerror(errno)};
      return false;
    }
  }
  if (!video_.running())
    return true;
  // A run that never reached a retrace (a picture failed to load) has no video to give.
  if (video_.frames() == 0) {
    video_.abandon();
    return true;
  }
  if (!video_.finish(&error)) {
    *failure = {frontend::exit_video_failed, error};
    return false;
  }
  return true;
}

// The message that ends the run goes on a line of its own, not after the progress line.
void Recording::stop(int exit_code, const std::string& message) {
  progress_.reset();
  throw frontend::RunStopped(exit_code, message);
}

void Recording::retrace_started(uint64_t frame) {
  if (frame > options_.max_frames) {
    stop(frontend::exit_frame_limit,
         "stopped at the frame limit of " + frames_word(options_.max_frames));
  }
  take_snapshot(frame);
  keys_.retrace_started(frame);
}

void Recording::state_entered(uint64_t frame, const char* state) {
  if (trace_)
    std::fprintf(trace_.get(), "%llu %s\n", static_cast<unsigned long long>(frame), state);
  keys_.state_entered(frame, state);
}

void Recording::take_snapshot(uint64_t frame) {
  std::string error;
  if (video_.running()) {
    if (!video_.add_frame(pc_.screen(), pc_.dac(), &error))
      stop(frontend::exit_video_failed, error);
    if (progress_)
      progress_->update(frame);
  }
  bool dump = options_.dump_directory && options_.frames.includes(frame);
  if (!dump && !options_.frames.wants_last())
    return;
  latest_.frame = frame;
  std::copy_n(pc_.screen(), screen_bytes, latest_.screen.begin());
  latest_.dac = pc_.dac();
  latest_dumped_ = dump;
  if (dump && !write_frame_dump(*options_.dump_directory, latest_, options_.format, &error)) {
    stop(frontend::exit_bad_usage, error);
  }
}

}  // namespace record
