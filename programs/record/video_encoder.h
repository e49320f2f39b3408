// One ffmpeg (or ffprobe) at work: a child process reading on a pipe, its standard error kept for
// the reason it gives when it fails. It is stopped and reaped with the recorder should a signal end
// it.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace record {

class VideoEncoder {
 public:
  VideoEncoder() = default;
  // An encoder still running is stopped.
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // Starts `command` ("ffmpeg" or "ffprobe" first, found on PATH) in `folder` (empty: this
  // process's own) reading its standard input from the pipe whose writing end input() gives, its
  // standard output into `output` (nullptr: nowhere). Fails with a one-line reason when it
  // cannot run.
  bool start(std::vector<std::string> command, const std::filesystem::path& folder,
             std::string* error, std::FILE* output = nullptr);
  int input() const { return input_; }
  // Closes this process's end of the pipe (a worker writes on its own copy).
  void close_input();
  // Waits for ffmpeg to end; true if it exited with status 0, else the reason in `error`, which
  // begins "ffmpeg ..." and ends with ffmpeg's own last line, when it gave one.
  bool wait(std::string* error);
  // Says how an ffmpeg reaped elsewhere ended, as wait() does.
  bool judge(int status, std::string* error);
  // Stops ffmpeg at once and reaps it.
  void stop();

  pid_t child() const { return child_; }

 private:
  std::string complaint() const;

  std::string program_ = "ffmpeg";
  pid_t child_ = -1;
  int input_ = -1;
  std::FILE* log_ = nullptr;  // ffmpeg's standard error
};

}  // namespace record
