// One recorder run: the machine hooks that dump frames, write the state trace and the video, play
// the keys and stop the run at the frame limit.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/virtual_pc.h"
#include "programs/frontend/key_player.h"
#include "programs/record/frame_dump.h"
#include "programs/record/progress_line.h"
#include "programs/record/record_options.h"
#include "programs/record/video_capture.h"
#include "programs/record/video_timeline.h"

namespace record {

// Why outputs could not be opened or finished: the exit code and a one-line message.
struct RecordFailure {
  int exit_code = 0;
  std::string message;
};

class Recording {
 public:
  Recording(const RecordOptions& options, host::VirtualPc& pc);
  // A trace not finished is removed, and so is a video.
  ~Recording();

  // Before anything runs: refuses outputs onto the run folder's picture files, onto one another
  // and onto anything but a regular file, creates the dump folder, opens the trace under a
  // temporary name and, for a video, lays its clip out on a trial run and starts its encoders.
  bool open_outputs(RecordFailure* failure);
  // Sets the machine's hooks and hands it the keys due before the start.
  void attach();
  // Shows a progress line on `stream` while the video is written.
  void show_progress(std::FILE* stream);
  // After the run: writes the "last" frame, gives the trace its name and completes the video.
  bool finish(RecordFailure* failure);
  // After finish: remarks for standard error, a line each (frames asked for that the run never
  // reached, the video written), or none.
  const std::vector<std::string>& remarks() const { return remarks_; }

 private:
  [[noreturn]] void stop(int exit_code, const std::string& message);
  void retrace_started(uint64_t frame);
  void state_entered(uint64_t frame, const char* state);
  void take_snapshot(uint64_t frame);
  bool refuse_outputs_against_the_rule(RecordFailure* failure) const;
  bool open_trace(RecordFailure* failure);
  bool close_trace(RecordFailure* failure);
  bool lay_out_video(VideoTimeline* timeline, RecordFailure* failure);

  const RecordOptions& options_;
  host::VirtualPc& pc_;
  frontend::KeyPlayer keys_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace_{nullptr, &std::fclose};
  std::filesystem::path trace_temporary_;
  VideoCapture video_;
  std::unique_ptr<ProgressLine> progress_;
  FrameSnapshot latest_;
  bool latest_dumped_ = false;
  std::vector<std::string> remarks_;
  std::string stopped_how_ = "the run ended";  // how the frames past the last came to be missing
};

}  // namespace record
