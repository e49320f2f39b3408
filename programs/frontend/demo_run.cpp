// The demo's run on a virtual PC (VirtualPc::run installs the machine and catches DemoExit).
#include "programs/frontend/demo_run.h"

#include <cstdio>

#include "frame/run_order.h"

namespace frontend {

int run_demo(host::VirtualPc& pc, const char* program) {
  return run_demo([&pc] { return pc.run(demo_main); }, program);
}

int run_demo(const std::function<int()>& run, const char* program) {
  try {
    return run();
  } catch (const RunStopped& stop) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", program, stop.what());
    return stop.exit_code();
  }
}

}  // namespace frontend
