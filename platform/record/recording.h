// One recorder run: the machine hooks that dump frames, write the state trace, play the keys and
// stop the run at the frame limit.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/host/virtual_pc.h"
#include "platform/record/frame_dump.h"
#include "platform/record/key_schedule.h"
#include "platform/record/record_options.h"

namespace record {

class Recording {
 public:
  Recording(const RecordOptions& options, host::VirtualPc& pc);

  // Creates the dump folder and opens the trace file, before anything runs.
  bool open_outputs(std::string* error);
  // Sets the machine's hooks and hands it the keys due before the start.
  void attach();
  // After the run: writes the "last" frame and closes the trace.
  bool finish(std::string* error);

 private:
  void retrace_started(uint64_t frame);
  void state_entered(uint64_t frame, const char* state);
  void take_snapshot(uint64_t frame);
  void deliver_keys(uint64_t frame);

  const RecordOptions& options_;
  host::VirtualPc& pc_;
  KeySchedule keys_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace_{nullptr, &std::fclose};
  FrameSnapshot latest_;
  bool latest_dumped_ = false;
};

}  // namespace record
