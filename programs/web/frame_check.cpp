// The check run's hooks, in the recorder's order: frame N is taken as retrace N begins and the
// keys due at N come after it, so a press at N first shows in a later frame.
#include "programs/web/frame_check.h"

#include <algorithm>
#include <string>

#include "programs/frontend/demo_run.h"

namespace web {

FrameCheck::FrameCheck(const frontend::RunPlan& options, host::VirtualPc& pc, CheckSinks sinks)
    : options_(options), pc_(pc), sinks_(std::move(sinks)), keys_(options.keys, pc) {}

void FrameCheck::attach() {
  pc_.hooks.retrace_started = [this](uint64_t frame) { retrace_started(frame); };
  pc_.hooks.state_entered = [this](uint64_t frame, const char* state) {
    state_entered(frame, state);
  };
  keys_.retrace_started(0);
}

void FrameCheck::finish() {
  if (options_.frames.wants_last() && latest_frame_ != 0 && !latest_sent_)
    sinks_.frame(latest_frame_, latest_.data(), latest_.size());
}

std::string FrameCheck::remark() const {
  // At the frame limit, the retrace past it began but was not taken.
  return options_.frames.frames_past_the_end(std::min(pc_.retraces(), options_.max_frames));
}

void FrameCheck::retrace_started(uint64_t frame) {
  if (frame > options_.max_frames) {
    throw frontend::RunStopped(
        frontend::exit_frame_limit,
        "stopped at the frame limit of " + std::to_string(options_.max_frames) + " retraces");
  }
  bool listed = options_.frames.includes(frame);
  if (listed || options_.frames.wants_last()) {
    std::copy_n(pc_.screen(), screen_bytes, latest_.begin());
    std::copy(pc_.dac().begin(), pc_.dac().end(), latest_.begin() + screen_bytes);
    latest_frame_ = frame;
    latest_sent_ = listed;
    if (listed)
      sinks_.frame(frame, latest_.data(), latest_.size());
  }
  keys_.retrace_started(frame);
}

void FrameCheck::state_entered(uint64_t frame, const char* state) {
  sinks_.state(frame, state);
  keys_.state_entered(frame, state);
}

}  // namespace web
