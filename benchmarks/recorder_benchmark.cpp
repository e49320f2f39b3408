// velmarin-benchmark: the recorder's whole run on the host and the demo's heaviest frames, as
// Google Benchmark figures. Each iteration is one run in a fresh child process; the times are
// the child's own, measured around the demo, so the fork is not counted.
#include <benchmark/benchmark.h>

#include "benchmarks/timed_run.h"

namespace {

const std::filesystem::path pictures = VELMARIN_RUNTIME_DIR;

// The whole run as the recorder plays it without outputs: 31,720 retraces.
void whole_run(benchmark::State& state) {
  uint64_t retraces = 0;
  for (auto _ : state) {
    bench::RunTimes times = bench::timed_run(pictures, {"stage-a", 1});
    if (!times.ok) {
      state.SkipWithError("the run failed (are the picture files beside the program?)");
      return;
    }
    state.SetIterationTime(times.run_seconds);
    retraces = times.retraces;
  }
  state.counters["retraces"] = static_cast<double>(retraces);
  state.counters["retraces/s"] =
      benchmark::Counter(static_cast<double>(retraces) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

// The mean time of one frame in a window of the run; a retrace lasts 14.27 ms.
void frames(benchmark::State& state, bench::FrameWindow window) {
  uint64_t count = 0;
  for (auto _ : state) {
    bench::RunTimes times = bench::timed_run(pictures, window);
    if (!times.ok) {
      state.SkipWithError("the run failed or never reached the window");
      return;
    }
    state.SetIterationTime(times.window_seconds / static_cast<double>(times.window_frames));
    count = times.window_frames;
  }
  state.counters["frames"] = static_cast<double>(count);
}

}  // namespace

BENCHMARK(whole_run)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
// The ball scroller's first frames draw every ball letter behind the pictures at once.
BENCHMARK_CAPTURE(frames, ball_scroller_first, bench::FrameWindow{"ball-scroller", 8})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10);
// The rippling logo over the curtain.
BENCHMARK_CAPTURE(frames, logo_over_curtain, bench::FrameWindow{"stage-a", 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10);
// The curtain taken away, frame after frame.
BENCHMARK_CAPTURE(frames, curtain_erase, bench::FrameWindow{"curtain-erase", 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10);
// The jumping scroller over the logo with the writer typing its pages.
BENCHMARK_CAPTURE(frames, jump_scroller_and_writer, bench::FrameWindow{"stage-b", 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10);
// The television's typewriter and channels.
BENCHMARK_CAPTURE(frames, television, bench::FrameWindow{"television", 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10);

BENCHMARK_MAIN();
