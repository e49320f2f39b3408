// One recorder run: the machine hooks that dump frames, write the state trace and the video, play
// the keys and stop the run at the frame limit.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/host/virtual_pc.h"
#include "programs/frontend/key_player.h"
#include "programs/record/frame_dump.h"
#include "programs/record/progress_line.h"
#include "programs/record/record_options.h"
#include "programs/record/video_encoder.h"

namespace record {

// Why outputs could not be opened or finished: the exit code and a one-line message.
struct RecordFailure {
  int exit_code = 0;
  std::string message;
};

class Recording {
 public:
  Recording(const RecordOptions& options, host::VirtualPc& pc);

  // Before anything runs: refuses outputs onto the run folder's picture files, creates the dump
  // folder, opens the trace file and starts the video encoder.
  bool open_outputs(RecordFailure* failure);
  // Sets the machine's hooks and hands it the keys due before the start.
  void attach();
  // Shows a progress line for `expected_frames` retraces on `stream` while the video is written.
  void show_progress(std::FILE* stream, uint64_t expected_frames);
  // After the run: writes the "last" frame, closes the trace and completes the video.
  bool finish(RecordFailure* failure);
  // After finish: a remark for standard error (frames asked for that the run never reached), or
  // an empty string.
  const std::string& remark() const { return remark_; }

 private:
  [[noreturn]] void stop(int exit_code, const std::string& message);
  void retrace_started(uint64_t frame);
  void state_entered(uint64_t frame, const char* state);
  void take_snapshot(uint64_t frame);
  bool refuse_picture_outputs(RecordFailure* failure) const;

  const RecordOptions& options_;
  host::VirtualPc& pc_;
  frontend::KeyPlayer keys_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace_{nullptr, &std::fclose};
  VideoEncoder video_;
  std::unique_ptr<ProgressLine> progress_;
  FrameSnapshot latest_;
  bool latest_dumped_ = false;
  std::string remark_;
};

}  // namespace record
