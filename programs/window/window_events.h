// SDL's events while the demo waits for a retrace: keys reach the virtual keyboard unless the
// window keeps them (fullscreen, screenshot, pause, steps, seeks), a window that lost its contents
// is drawn again, and closing the window ends the demo the ordinary way.
#pragma once

#include <functional>

#include <cstdint>

#include "programs/window/key_router.h"

namespace window {

struct WindowActions {
  std::function<void(HostKey key)> host_key;    // one of the window's own keys went down
  std::function<void()> redraw;                 // the window was exposed or resized
  std::function<bool()> paused;                 // whether the demo's clock stands still
  std::function<void(uint8_t code)> key_event;  // a byte for the virtual keyboard
};

class WindowEvents {
 public:
  explicit WindowEvents(WindowActions actions) : actions_(std::move(actions)) {}

  // Handles every waiting event. Closing the window calls quit_demo(), which does not return; nor
  // does a seek, which leaves the events after it waiting for the next call.
  void pump();

 private:
  void apply(const KeyAction& action);

  WindowActions actions_;
  KeyRouter keys_;
  bool quitting_ = false;
};

}  // namespace window
