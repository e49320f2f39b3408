// The seek loop of the live players.
#include "programs/frontend/seek_request.h"

#include "platform/host/virtual_pc.h"

namespace frontend {

int play_seeking(const SeekRequest& start,
                 const std::function<int(const SeekRequest&)>& play_from) {
  SeekRequest seek = start;
  for (;;) {
    try {
      return play_from(seek);
    } catch (const SeekRequest& request) {
      host::install_machine(nullptr);  // that machine is gone; the next run installs its own
      seek = request;
    }
  }
}

}  // namespace frontend
