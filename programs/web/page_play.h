// A played page's run: the plain run replayed on the page clock's virtual part up to the start
// retrace, with the plain run's own keys (its automatic Escape), and from the start on the
// demo in real time with the page's keys. Only the start frame and what follows are shown, so a
// run that starts late costs the replay and nothing more.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/host/virtual_pc.h"
#include "programs/frontend/key_player.h"
#include "programs/web/page_clock.h"

namespace web {

struct PlaySinks {
  // Retrace `frame` is to be shown, the demo's own frame `demo_frame` (fewer when the machine
  // gave retraces up); the machine's screen and DAC hold it.
  std::function<void(uint64_t frame, uint64_t demo_frame)> present;
  std::function<void(uint64_t frame, const char* state)> state;
  // Real time is waiting for the next edge: the page's keys go to the machine now.
  std::function<void()> idle;
};

class PagePlay {
 public:
  PagePlay(uint64_t start_frame, PageClock& clock, host::VirtualPc& pc, PlaySinks sinks);

  // Sets the machine's hooks.
  void attach();

 private:
  void retrace_started(uint64_t frame);
  void state_entered(uint64_t frame, const char* state);

  uint64_t start_frame_;
  PageClock& clock_;
  host::VirtualPc& pc_;
  PlaySinks sinks_;
  frontend::KeyPlayer plain_keys_;
};

}  // namespace web
