/*
 * Puts together sh scripts as text and runs nothing itself. The key loop and the final wait of
 * press_until_exit rely on the $pid that the fragment from launch_until_shown sets.
 */
#include "tests/support/window_keys.h"

#include <sstream>

namespace window_keys {

std::string launch_until_shown(const std::string& launch, const std::string& window_shown) {
  std::ostringstream script;
  script << launch << " & pid=$!\n"
         << "until " << window_shown << "; do\n"
         << "  kill -0 $pid 2>/dev/null || exit " << ended_before_shown << "\n"
         << "  sleep 0.1\n"
         << "done\n";
  return script.str();
}

std::string press_until_exit(const KeyPresses& presses) {
  std::ostringstream script;
  // kill -0 sends no signal and just asks whether the process is there. Tries are counted before
  // the keys go out, so with 90 tries the 91st round kills the program and exits with
  // still_running. The last wait hands on the program's own exit code.
  script << "command -v xdotool >/dev/null || exit " << no_xdotool << "\n"
         << launch_until_shown(presses.launch, presses.window_shown) << "sleep "
         << presses.settle_seconds << "\n"
         << "tries=0\n"
         << "while kill -0 $pid 2>/dev/null; do\n"
         << "  tries=$((tries + 1))\n"
         << "  [ $tries -le " << presses.tries << " ] || { kill $pid; exit " << still_running
         << "; }\n"
         << "  xdotool search " << presses.window_search << " windowfocus --sync key "
         << presses.keys << " >/dev/null 2>&1\n"
         << "  sleep 1\n"
         << "done\n"
         << "wait $pid\n";
  return script.str();
}

}  // namespace window_keys
