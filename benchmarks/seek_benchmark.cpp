// velmarin-seek-benchmark: what a seek in the window costs before its picture goes to the
// display: a fresh machine replaying the plain run on the window's clock (virtual time up to the
// retrace, as DemoClock::replay_to does) to each state's first retrace and to the run's last.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "frame/run_order.h"
#include "platform/host/virtual_pc.h"
#include "programs/frontend/key_player.h"
#include "programs/frontend/run_map.h"
#include "programs/window/demo_clock.h"

namespace {

const std::filesystem::path pictures = VELMARIN_RUNTIME_DIR;

uint64_t steady_ns() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// Thrown from the hook of the retrace sought, as the window's run goes on from there instead.
struct Arrived {};

void seek(benchmark::State& state, const char* moment) {
  std::optional<frontend::PlainRun> run = frontend::map_plain_run(pictures);
  uint64_t frame = 0;
  std::string error;
  if (!run || !frontend::resolve_moment(moment, *run, &frame, &error)) {
    state.SkipWithError("no map of the run (are the picture files beside the program?)");
    return;
  }
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  window::DemoClock clock(steady_ns, [](uint64_t) {});
  for (auto _ : state) {
    auto pc = std::make_unique<host::VirtualPc>(clock, pictures, nowhere, nowhere);
    frontend::KeyPlayer keys({}, *pc);
    pc->hooks.retrace_started = [&](uint64_t retrace) {
      keys.retrace_started(retrace);
      if (retrace == frame)
        throw Arrived{};
    };
    pc->hooks.state_entered = [&](uint64_t retrace, const char* name) {
      keys.state_entered(retrace, name);
    };
    clock.replay_to(frame);
    try {
      pc->run(demo_main);
    } catch (const Arrived&) {
    }
    host::install_machine(nullptr);
  }
  std::fclose(nowhere);
  state.counters["retrace"] = static_cast<double>(frame);
}

}  // namespace

BENCHMARK_CAPTURE(seek, stage_b, "stage-b")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seek, television, "television")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seek, writer, "writer")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seek, ball_scroller, "ball-scroller")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(seek, final_fade, "final-fade")->Unit(benchmark::kMillisecond);
// The farthest a seek can go: the last retrace, at the final fade's end.
BENCHMARK_CAPTURE(seek, last_retrace, "final-fade+99")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
