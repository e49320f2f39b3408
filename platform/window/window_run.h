// The window's run: the demo on a virtual PC whose retraces come from the real clock, 70.086 a
// second whatever the display's refresh; the presenter decides which of them reach the display
// and when. The window lives while the machine is in mode 13h; the farewell text goes to standard
// output, the timing report (--stats) to standard error.
#pragma once

#include <optional>
#include <string>

#include "platform/host/virtual_pc.h"
#include "platform/window/demo_clock.h"
#include "platform/window/presenter.h"
#include "platform/window/timing_stats.h"
#include "platform/window/window_display.h"
#include "platform/window/window_events.h"
#include "platform/window/window_options.h"

namespace window {

constexpr const char* program = "velmarin";
// Pacing with vsync asked for on a display that does not tell its refresh rate.
constexpr int assumed_refresh_hz = 60;

// Everything the window's run is made of, wired to the machine's hooks. SDL's video must be
// initialised.
class WindowRun {
 public:
  // `software`: draw in software; `opengl`: the machine's OpenGL renderer when it was asked.
  WindowRun(const WindowOptions& options, bool software, std::optional<std::string> opengl);
  // Runs the demo to its end; returns the exit code.
  int run();

 private:
  void switch_display(uint8_t mode);
  int refresh_hz();
  void host_key(HostKey key);
  void screenshot();
  std::string how_presented() const;

  WindowOptions options_;
  DisplaySetup setup_;
  PresentMode mode_;
  WindowDisplay display_;
  TimingStats stats_;
  DemoClock clock_;
  host::VirtualPc pc_;
  Presenter presenter_;
  WindowEvents events_;
  std::string renderer_;
  std::optional<std::string> opengl_;
  int refresh_hz_ = assumed_refresh_hz;
  bool refresh_warned_ = false;
};

}  // namespace window
