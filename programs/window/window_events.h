// SDL's events while the demo waits for a retrace: keys reach the virtual keyboard unless they
// are the player's (the key table), a window that lost its contents
// is drawn again, and closing the window ends the demo the ordinary way.
#pragma once

#include <functional>

#include <cstdint>

#include "programs/window/key_router.h"

namespace window {

struct WindowActions {
  // One of the player's keys went down (or repeats, held).
  std::function<void(const frontend::ActionName& action)> player_key;
  std::function<void()> redraw;                 // the window was exposed or resized
  std::function<void()> closing;                // the window is closed: the demo ends now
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
