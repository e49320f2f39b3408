// The window's place against the plain run's states.
#include "programs/window/seek_targets.h"

#include <algorithm>

#include "programs/frontend/key_schedule.h"
#include "programs/frontend/run_map.h"
#include "programs/frontend/run_states.h"

namespace window {
namespace {

// The plain run's stay in `state`: its first retrace and the last before the next state's.
struct Stay {
  uint64_t first;
  uint64_t last;
};
std::optional<Stay> stay_in(const frontend::PlainRun& run, const std::string& state) {
  for (size_t i = 0; i < run.states.size(); ++i) {
    if (run.states[i].state != state)
      continue;
    uint64_t first = run.states[i].frame;
    uint64_t end = i + 1 < run.states.size() ? run.states[i + 1].frame : run.last_retrace + 1;
    return Stay{first, std::max(first, end - 1)};
  }
  return std::nullopt;
}

}  // namespace

uint64_t plain_frame(const frontend::PlainRun& run, const Place& place) {
  std::optional<Stay> stay = stay_in(run, place.state);
  if (!stay)
    return std::min(place.frame, run.last_retrace);
  uint64_t into = place.frame - std::min(place.frame, place.state_frame);
  return std::min(stay->first + into, stay->last);
}

std::optional<Seek> step_back(const frontend::PlainRun& run, const Place& place) {
  if (place.frame == 0)
    return std::nullopt;
  // Within a ball scroller that ran on past the plain run's, the retrace before is one of a run
  // whose scroller runs on too.
  bool ran_on = place.state == frontend::state::ball_scroller &&
                run.state_at(place.frame - 1).state != frontend::state::ball_scroller;
  return Seek{place.frame - 1, ran_on};
}

bool automatic_escape_pressed(const frontend::PlainRun& run, uint64_t frame) {
  std::optional<uint64_t> scroller = run.frame_of(frontend::state::ball_scroller);
  return scroller && frame >= *scroller + frontend::ball_scroller_escape_delay;
}

std::string place_moment(const frontend::PlainRun& run, const Place& place) {
  return frontend::moment_in_state(run, plain_frame(run, place));
}

bool plan_start(const WindowOptions& options, StartPlan* plan, std::string* error) {
  plan->run = frontend::map_plain_run(options.directory);
  plan->frame = 0;
  if (!options.start || !plan->run)
    return true;
  return frontend::resolve_moment(*options.start, *plan->run, &plan->frame, error);
}

}  // namespace window
