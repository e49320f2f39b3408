// How each retrace's picture reaches the window: at once (latest) or at the display's next vblank
// (vsync, by the VblankSchedule). A picture the display shows already is neither converted nor
// presented again. Every retrace is counted in the TimingStats on the way.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/virtual_pc.h"
#include "programs/window/demo_clock.h"
#include "programs/window/timing_stats.h"
#include "programs/window/vblank_schedule.h"
#include "programs/window/window_display.h"
#include "programs/window/window_options.h"
#include "programs/window/window_picture.h"

namespace window {

// One retrace's picture as it stood when the retrace began.
struct Picture {
  uint64_t frame = 0;  // 0: none yet
  std::vector<uint8_t> screen = std::vector<uint8_t>(screen_bytes);
  DacValues dac{};
};

class Presenter {
 public:
  Presenter(PictureDisplay& display, DemoClock& clock, TimingStats& stats);

  // The window has opened: presents go `mode`'s way for a display of `refresh_hz` (> 0);
  // `presents_wait` when the renderer's presents wait for the vblank.
  void start(PresentMode mode, int refresh_hz, bool presents_wait);
  // The window has closed: the next one starts with nothing shown.
  void stop();
  // The display mode changed (fullscreen on or off): a new refresh rate, and a redraw.
  void display_changed(int refresh_hz);
  // The window lost its contents (exposed, resized): show the picture on display again.
  void redraw();
  // The look key: the display changes to the other look and shows its picture again in it.
  void switch_look();

  // Retrace `frame` begins with the machine's screen and DAC as they stand.
  void retrace_started(uint64_t frame, const host::VirtualPc& pc);
  // While the demo waits: the present due at this vblank, if any.
  void idle();
  // When idle() must run next (host time), DemoClock::no_wake when nothing waits.
  uint64_t wake_ns() const;

  // The picture the window shows (frame 0 before the first).
  const Picture& shown() const { return shown_; }
  // The picture waiting for the next vblank (frame 0: none).
  const Picture& waiting() const { return waiting_; }

 private:
  bool same_as_shown(const host::VirtualPc& pc) const;
  void present_latest(uint64_t frame, const host::VirtualPc& pc);
  void queue_for_vblank(uint64_t frame, const host::VirtualPc& pc);

  PictureDisplay& display_;
  DemoClock& clock_;
  TimingStats& stats_;
  PresentMode mode_ = PresentMode::latest;
  VblankSchedule schedule_;
  bool running_ = false;
  Picture shown_;    // on the display
  Picture waiting_;  // in the texture, for the next vblank
};

}  // namespace window
