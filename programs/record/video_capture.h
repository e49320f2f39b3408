// A --video file made in segments side by side. The run is deterministic, so as this process's
// run reaches a segment's first retrace it forks a worker: an exact copy of the run at that
// retrace, which goes on alone, sends the segment's frames to that segment's ffmpeg and ends after
// the last. When all are done, the segments are joined without coding them again, the file is
// counted for the frames it must hold, and only then given its name.
#pragma once

#include <sys/types.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/pc_layout.h"
#include "programs/record/progress_line.h"
#include "programs/record/video_encoder.h"
#include "programs/record/video_settings.h"
#include "programs/record/video_timeline.h"

namespace record {

class VideoCapture {
 public:
  VideoCapture() = default;
  // A capture not finished is abandoned.
  ~VideoCapture();
  VideoCapture(const VideoCapture&) = delete;
  VideoCapture& operator=(const VideoCapture&) = delete;

  // Before the run: a temporary beside `file` and an ffmpeg for each of `segments` segments of
  // `timeline`. Fails with a one-line reason when the folder cannot be written or ffmpeg cannot
  // be run.
  bool start(const VideoSettings& settings, const std::filesystem::path& file,
             const VideoTimeline& timeline, unsigned segments, std::string* error);
  // Retrace `frame` begins. Here, at a segment's first retrace, forks its worker. In a worker,
  // sends the frames that show this retrace and ends the process after the segment's last.
  void retrace_started(uint64_t frame, const uint8_t* screen,
                       const std::array<uint8_t, dac_values>& dac);
  // Whether this process is a worker, which writes nothing but its segment.
  bool in_worker() const { return worker_ >= 0; }
  // A worker whose run ends before its segment does: ends the process, failed.
  [[noreturn]] void end_worker();

  // After the run: waits for the segments (showing progress on `progress`, if any), joins them,
  // checks that the file holds every frame and syncs it to the disk, still under its temporary
  // name. Fails, with the reason, leaving nothing behind.
  bool finish(ProgressLine* progress, std::string* error);
  // After finish, with the run's other outputs: renames the file into place. `closing` gets the
  // line that says what was written.
  bool name_file(std::string* error, std::string* closing);
  // Stops every worker and ffmpeg and removes the temporaries.
  void abandon();

  bool running() const { return !parts_.empty(); }
  // Whether the run reached the clip at all (a failed picture load does not).
  bool begun() const { return next_fork_ > 0; }
  uint64_t frames() const { return timeline_.frames(); }

 private:
  struct Part {
    VideoSegment frames;
    uint64_t first_retrace;
    std::filesystem::path temporary;
    VideoEncoder encoder;
    pid_t worker = -1;
    bool worker_running = false;
    bool encoder_running = false;
    std::string problem;  // why the part failed, if it did
  };
  // What a worker tells its parent, in memory they share.
  struct Report {
    std::atomic<uint64_t> sent;
    std::atomic<int> error;  // errno of the failed write
  };

  void fork_worker(size_t index);
  [[noreturn]] void worker_failed(int reason);
  bool wait_for_parts(ProgressLine* progress, std::string* error);
  bool join(std::string* error);
  bool count_frames(std::string* error);
  std::string failure(const std::string& reason) const;
  void release_reports();

  VideoSettings settings_;
  std::filesystem::path file_;
  std::filesystem::path temporary_;  // the whole file before it has its name
  VideoTimeline timeline_;
  std::vector<std::unique_ptr<Part>> parts_;
  Report* reports_ = nullptr;  // one per part, shared with the workers
  size_t reports_bytes_ = 0;
  size_t next_fork_ = 0;
  int worker_ = -1;        // in a worker: its part
  bool finished_ = false;  // whole under its temporary name, to be renamed
  uint64_t next_frame_ = 0;
  std::vector<uint8_t> frame_bytes_;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace record
