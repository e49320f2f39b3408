// The replay shows nothing before the start frame; after it, as in the window, a present that
// falls behind the clock shows only the newest retrace.
#include "programs/web/page_play.h"

namespace web {

PagePlay::PagePlay(uint64_t start_frame, PageClock& clock, host::VirtualPc& pc, PlaySinks sinks)
    : start_frame_(start_frame),
      clock_(clock),
      pc_(pc),
      sinks_(std::move(sinks)),
      plain_keys_({}, pc) {}

void PagePlay::attach() {
  pc_.hooks.retrace_started = [this](uint64_t frame) { retrace_started(frame); };
  pc_.hooks.state_entered = [this](uint64_t frame, const char* state) {
    state_entered(frame, state);
  };
  pc_.hooks.idle = [this] {
    if (sinks_.idle)
      sinks_.idle();
  };
}

void PagePlay::retrace_started(uint64_t frame) {
  if (clock_.replaying()) {
    // As in the recorder's run, the keys due at a frame come after it is taken.
    if (frame == start_frame_)
      sinks_.present(frame, frame);
    plain_keys_.retrace_started(frame);
    return;
  }
  if (host::retraces_begun(pc_.now()) > frame)
    return;
  sinks_.present(frame, frame - clock_.retraces_given_up());
}

void PagePlay::state_entered(uint64_t frame, const char* state) {
  if (clock_.replaying())
    plain_keys_.state_entered(frame, state);
  if (sinks_.state)
    sinks_.state(frame, state);
}

}  // namespace web
