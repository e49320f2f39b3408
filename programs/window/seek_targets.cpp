// Seek targets from the plain run's states, in the order the run enters them.
#include "programs/window/seek_targets.h"

#include <algorithm>

#include "programs/frontend/key_schedule.h"
#include "programs/frontend/run_map.h"

namespace window {
namespace {

constexpr const char* ball_scroller = "ball-scroller";

// The place's state in the run's list, or states.size().
size_t state_index(const frontend::PlainRun& run, const Place& place) {
  for (size_t i = run.states.size(); i-- > 0;) {
    if (run.states[i].state == place.state)
      return i;
  }
  return run.states.size();
}

// The window's ball scroller has run past the retrace at which the plain run's ended.
bool past_the_plain_scroller(const frontend::PlainRun& run, const Place& place) {
  return place.state == ball_scroller && run.state_at(place.frame).state != ball_scroller;
}

}  // namespace

std::optional<Seek> next_scene(const frontend::PlainRun& run, const Place& place) {
  size_t at = state_index(run, place);
  if (at == run.states.size())
    return std::nullopt;
  // States entered in one retrace (loading and stage A) are one moment.
  for (size_t i = at + 1; i < run.states.size(); ++i) {
    const frontend::StateEntry& entry = run.states[i];
    if (entry.frame == run.states[at].frame)
      continue;
    if (entry.state == "quit")
      return std::nullopt;
    return Seek{entry.frame};
  }
  return std::nullopt;
}

std::optional<Seek> previous_scene(const frontend::PlainRun& run, const Place& place) {
  size_t at = state_index(run, place);
  if (at == run.states.size())
    return std::nullopt;
  uint64_t start = run.states[at].frame;
  if (place.frame >= start + previous_scene_grace)
    return Seek{start};
  for (size_t i = at; i-- > 0;) {
    if (run.states[i].frame < start)
      return Seek{run.states[i].frame};
  }
  return Seek{start};
}

std::optional<Seek> step_back(const frontend::PlainRun& run, const Place& place) {
  if (place.frame == 0)
    return std::nullopt;
  Place before{place.state, place.frame - 1};
  return Seek{before.frame, past_the_plain_scroller(run, before)};
}

bool automatic_escape_pressed(const frontend::PlainRun& run, uint64_t frame) {
  std::optional<uint64_t> scroller = run.frame_of(ball_scroller);
  return scroller && frame >= *scroller + frontend::ball_scroller_escape_delay;
}

std::string place_moment(const frontend::PlainRun& run, const Place& place) {
  uint64_t frame = std::min(place.frame, run.last_retrace);
  size_t at = state_index(run, place);
  if (past_the_plain_scroller(run, place) && at + 1 < run.states.size())
    frame = run.states[at + 1].frame - 1;
  return frontend::moment_in_state(run, frame);
}

bool plan_start(const WindowOptions& options, StartPlan* plan, std::string* error) {
  plan->run = frontend::map_plain_run(options.directory);
  plan->frame = 0;
  if (!options.start || !plan->run)
    return true;
  return frontend::resolve_moment(*options.start, *plan->run, &plan->frame, error);
}

}  // namespace window
