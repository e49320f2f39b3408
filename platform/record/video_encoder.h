// One --video file being written: ffmpeg as a child process reading raw RGB frames on a pipe and
// writing a temporary file beside the final one, renamed when ffmpeg has finished it.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/pc_layout.h"
#include "platform/record/video_settings.h"

namespace record {

class VideoEncoder {
 public:
  VideoEncoder() = default;
  // An encoder not finished is abandoned: ffmpeg is stopped and the temporary file removed.
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // Starts ffmpeg for `file`. Fails with a one-line reason when the file's folder cannot be
  // written or ffmpeg cannot be run.
  bool start(const VideoSettings& settings, const std::filesystem::path& file, std::string* error);
  // Sends one frame: the screen's palette indices in the colours of `dac` (6-bit values).
  bool add_frame(const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                 std::string* error);
  // Ends the input, waits for ffmpeg and, if it succeeded, gives the file its name.
  bool finish(std::string* error);
  // Stops ffmpeg and removes the temporary file; nothing is left under the final name.
  void abandon();

  bool running() const { return child_ > 0; }
  uint64_t frames() const { return frames_; }

 private:
  // Waits for ffmpeg; true if it exited with status 0, else the reason in `error`.
  bool wait_for_ffmpeg(std::string* error);
  std::string ffmpeg_complaint() const;

  std::filesystem::path file_;
  std::filesystem::path temporary_;
  pid_t child_ = -1;
  int pipe_ = -1;
  std::FILE* log_ = nullptr;  // ffmpeg's standard error
  uint64_t frames_ = 0;
  VideoKind kind_ = VideoKind::lossless;
  std::vector<uint8_t> rgb_;  // one frame as ffmpeg takes it
};

}  // namespace record
