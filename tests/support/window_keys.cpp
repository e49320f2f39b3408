#include "tests/support/window_keys.h"

namespace window_keys {

std::string press_until_exit(const KeyPresses& presses) {
  const std::string ended = std::to_string(ended_before_shown);
  return "command -v xdotool >/dev/null || exit " + std::to_string(no_xdotool) + "\n" +
         presses.launch + " & pid=$!\n" + "until " + presses.window_shown + "; do\n" +
         "  kill -0 $pid 2>/dev/null || exit " + ended + "\n" + "  sleep 0.1\n" + "done\n" +
         "sleep " + std::to_string(presses.settle_seconds) + "\n" + "tries=0\n" +
         "while kill -0 $pid 2>/dev/null; do\n" + "  tries=$((tries + 1)); [ $tries -le " +
         std::to_string(presses.tries) + " ] || { kill $pid; exit " +
         std::to_string(still_running) + "; }\n" + "  xdotool search " + presses.window_search +
         " windowfocus --sync key " + presses.keys + " >/dev/null 2>&1\n" + "  sleep 1\n" +
         "done\n" + "wait $pid\n";
}

}  // namespace window_keys
