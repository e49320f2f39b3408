// Real time is only looked at here, to share the browser's thread; the dots stay virtual.
#include "programs/web/yielding_clock.h"

#include <emscripten/emscripten.h>

namespace web {

YieldingClock::YieldingClock(std::function<void(uint64_t dot)> yield)
    : yield_(std::move(yield)), slice_start_ms_(emscripten_get_now()) {}

void YieldingClock::wait_until(uint64_t dot, const std::function<void()>& idle) {
  host::VirtualClock::wait_until(dot, idle);
  if (emscripten_get_now() - slice_start_ms_ < slice_ms)
    return;
  yield_(now());
  slice_start_ms_ = emscripten_get_now();
}

}  // namespace web
