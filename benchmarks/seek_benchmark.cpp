// velmarin-seek-benchmark: what a seek in the window costs before its picture goes to the
// display, on the window's clock (virtual time up to the retrace, as DemoClock replays), to each
// state's first retrace and to the run's last: the window's way, a machine put back at the last
// checkpoint before the retrace and replayed from there, beside a fresh machine replaying the
// plain run from its start (how the window used to seek, and still the cost of the replay that
// takes the checkpoints before the first picture).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "frame/run_order.h"
#include "platform/host/virtual_pc.h"
#include "programs/frontend/demo_checkpoints.h"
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

bool target_of(benchmark::State& state, const char* moment, uint64_t* frame,
               std::optional<frontend::PlainRun>* run) {
  *run = frontend::map_plain_run(pictures);
  std::string error;
  if (!*run || !frontend::resolve_moment(moment, **run, frame, &error)) {
    state.SkipWithError("no map of the run (are the picture files beside the program?)");
    return false;
  }
  state.counters["retrace"] = static_cast<double>(*frame);
  return true;
}

void replayed_from_start(benchmark::State& state, const char* moment) {
  uint64_t frame = 0;
  std::optional<frontend::PlainRun> run;
  if (!target_of(state, moment, &frame, &run))
    return;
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
}

void from_checkpoint(benchmark::State& state, const char* moment) {
  uint64_t frame = 0;
  std::optional<frontend::PlainRun> run;
  if (!target_of(state, moment, &frame, &run))
    return;
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  window::DemoClock clock(steady_ns, [](uint64_t) {});
  host::VirtualPc pc(clock, pictures, nowhere, nowhere);
  frontend::DemoCheckpoints checkpoints(pc);
  std::optional<frontend::KeyPlayer> keys;
  std::map<uint64_t, frontend::KeyPlayer> keys_at;  // the keys' state at each checkpoint
  uint64_t stop = run->last_retrace;
  pc.hooks.retrace_started = [&](uint64_t retrace) {
    keys->retrace_started(retrace);
    if (retrace % checkpoints.interval() == 0 && !keys_at.count(retrace))
      keys_at.emplace(retrace, *keys);
    checkpoints.retrace_started(retrace);
    if (retrace == stop)
      throw Arrived{};
  };
  pc.hooks.state_entered = [&](uint64_t retrace, const char* name) {
    keys->state_entered(retrace, name);
  };
  // The window's replay before its first picture, which takes the checkpoints.
  keys.emplace(std::vector<frontend::KeyPress>{}, pc);
  clock.replay_to(stop);
  try {
    checkpoints.run();
  } catch (const Arrived&) {
  }
  stop = frame;
  for (auto _ : state) {
    uint64_t from = checkpoints.restore(frame);
    if (from == 0)
      keys.emplace(std::vector<frontend::KeyPress>{}, pc);
    else
      keys.emplace(keys_at.at(from));
    clock.replay_between(from, frame);
    try {
      checkpoints.run();
    } catch (const Arrived&) {
    }
  }
  state.counters["checkpoints"] = static_cast<double>(checkpoints.count());
  state.counters["checkpoint_MiB"] = static_cast<double>(checkpoints.bytes_held()) / (1 << 20);
  host::install_machine(nullptr);
  std::fclose(nowhere);
}

// The window's replay to the plain run's end before its first picture, taking every checkpoint.
void take_checkpoints(benchmark::State& state) {
  std::optional<frontend::PlainRun> run = frontend::map_plain_run(pictures);
  if (!run) {
    state.SkipWithError("no map of the run (are the picture files beside the program?)");
    return;
  }
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  window::DemoClock clock(steady_ns, [](uint64_t) {});
  size_t bytes = 0;
  for (auto _ : state) {
    host::VirtualPc pc(clock, pictures, nowhere, nowhere);
    frontend::DemoCheckpoints checkpoints(pc);
    frontend::KeyPlayer keys({}, pc);
    pc.hooks.retrace_started = [&](uint64_t retrace) {
      keys.retrace_started(retrace);
      checkpoints.retrace_started(retrace);
      if (retrace == run->last_retrace)
        throw Arrived{};
    };
    pc.hooks.state_entered = [&](uint64_t retrace, const char* name) {
      keys.state_entered(retrace, name);
    };
    clock.replay_to(run->last_retrace);
    try {
      checkpoints.run();
    } catch (const Arrived&) {
    }
    bytes = checkpoints.bytes_held();
    host::install_machine(nullptr);
  }
  state.counters["checkpoint_MiB"] = static_cast<double>(bytes) / (1 << 20);
  std::fclose(nowhere);
}

}  // namespace

BENCHMARK(take_checkpoints)->Unit(benchmark::kMillisecond);

#define SEEK_BENCHMARKS(way)                                                             \
  BENCHMARK_CAPTURE(way, stage_b, "stage-b")->Unit(benchmark::kMillisecond);             \
  BENCHMARK_CAPTURE(way, television, "television")->Unit(benchmark::kMillisecond);       \
  BENCHMARK_CAPTURE(way, writer, "writer")->Unit(benchmark::kMillisecond);               \
  BENCHMARK_CAPTURE(way, ball_scroller, "ball-scroller")->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(way, final_fade, "final-fade")->Unit(benchmark::kMillisecond);       \
  /* The farthest a seek can go: the last retrace, at the final fade's end. */           \
  BENCHMARK_CAPTURE(way, last_retrace, "final-fade+99")->Unit(benchmark::kMillisecond);  \
  /* The longest replay from a checkpoint: the retrace before the next one. */           \
  BENCHMARK_CAPTURE(way, before_a_checkpoint, "ball-scroller+139")->Unit(benchmark::kMillisecond)

SEEK_BENCHMARKS(from_checkpoint);
SEEK_BENCHMARKS(replayed_from_start);

BENCHMARK_MAIN();
