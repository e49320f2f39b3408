// SDL's events while the demo waits for a retrace: keys reach the virtual keyboard, F11 and
// Alt+Enter switch fullscreen, and closing the window ends the demo the ordinary way.
#pragma once

#include "platform/host/virtual_pc.h"
#include "platform/window/key_router.h"
#include "platform/window/window_display.h"

namespace window {

class WindowEvents {
 public:
  WindowEvents(WindowDisplay& display, host::VirtualPc& pc) : display_(display), pc_(pc) {}

  // Handles every waiting event. Closing the window calls quit_demo(), which does not return.
  void pump();

 private:
  void apply(const KeyAction& action);

  WindowDisplay& display_;
  host::VirtualPc& pc_;
  KeyRouter keys_;
  bool quitting_ = false;
};

}  // namespace window
