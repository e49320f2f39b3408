// SDL's events while the demo waits for a retrace: keys reach the virtual keyboard unless the
// window keeps them (fullscreen, screenshot, pause, step), a window that lost its contents is
// drawn again, and closing the window ends the demo the ordinary way.
#pragma once

#include <functional>

#include "platform/host/virtual_pc.h"
#include "platform/window/key_router.h"

namespace window {

struct WindowActions {
  std::function<void(HostKey key)> host_key;  // one of the window's own keys went down
  std::function<void()> redraw;               // the window was exposed or resized
  std::function<bool()> paused;               // whether the demo's clock stands still
};

class WindowEvents {
 public:
  WindowEvents(host::VirtualPc& pc, WindowActions actions)
      : pc_(pc), actions_(std::move(actions)) {}

  // Handles every waiting event. Closing the window calls quit_demo(), which does not return.
  void pump();

 private:
  void apply(const KeyAction& action);

  host::VirtualPc& pc_;
  WindowActions actions_;
  KeyRouter keys_;
  bool quitting_ = false;
};

}  // namespace window
