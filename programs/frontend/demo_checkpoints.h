// The demo's run on a stack of its own, with checkpoints: at every `interval`-th retrace the run
// stops inside the machine's retrace hook and everything it is made of is copied (the used part
// of its stack and its registers, the core's records, the machine's state); putting a checkpoint
// back and going on replays at most one interval to reach any retrace. The demo is a straight-line
// program over global records, so its stack, its records and the machine are the whole of it.
//
// The machine's hooks must be set before the first run() and left alone while checkpoints are
// held: the stack of a checkpoint holds the frames of the hook that called retrace_started().
#pragma once

#include <ucontext.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "platform/host/machine_snapshot.h"
#include "platform/host/virtual_pc.h"

namespace frontend {

// Two seconds of the demo: a seek replays 140 retraces at most.
constexpr uint64_t checkpoint_interval = 140;

class DemoCheckpoints {
 public:
  DemoCheckpoints(host::VirtualPc& pc, uint64_t interval = checkpoint_interval);
  ~DemoCheckpoints();
  DemoCheckpoints(const DemoCheckpoints&) = delete;
  DemoCheckpoints& operator=(const DemoCheckpoints&) = delete;

  // Runs demo_main on the machine from its start, or from the checkpoint restore() put back,
  // until it ends; returns its return code. Whatever the run throws (RunStopped, a SeekRequest)
  // comes out of here once the demo's stack has unwound.
  int run();

  // For the machine's retrace hook, on every retrace: a checkpoint at each multiple of the
  // interval that has none yet (none while a file is open).
  void retrace_started(uint64_t frame);

  // Puts back the latest checkpoint at or before `frame` (the start, 0, at least); the next run()
  // goes on from there, the return from that retrace's hook. Returns the checkpoint's retrace.
  // The clock and the front end's own state are the caller's to set to that retrace.
  uint64_t restore(uint64_t frame);

  uint64_t interval() const { return interval_; }
  size_t count() const;
  // The bytes the checkpoints hold, pages shared between them counted once.
  size_t bytes_held() const;

 private:
  struct Checkpoint;
  enum class Stop { checkpoint, ended };

  static void enter(unsigned high, unsigned low);
  void demo_side();
  void to_demo();
  void to_player(Stop why);
  void take_checkpoint(uint64_t frame);

  host::VirtualPc& pc_;
  uint64_t interval_;
  std::unique_ptr<uint8_t[]> stack_;
  ucontext_t player_{};
  ucontext_t demo_{};
  const void* player_stack_bottom_ = nullptr;
  size_t player_stack_size_ = 0;
  bool on_demo_stack_ = false;
  bool resumable_ = false;  // run() may go on: from the start or a checkpoint put back
  Stop stop_ = Stop::ended;
  uint64_t checkpoint_due_ = 0;
  int return_code_ = 0;
  std::exception_ptr thrown_;
  std::vector<Checkpoint> checkpoints_;
};

}  // namespace frontend
