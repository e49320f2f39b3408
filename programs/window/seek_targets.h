// Where the window's seeks lead. Every seek lands on a retrace of the plain run (the one the
// recorder plays without keys), which the window's own run follows until an Escape reaches the
// ball scroller; past the plain run's automatic Escape only the ball scroller goes on, and a step
// back there lands in a run in which it goes on too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "programs/frontend/run_moments.h"
#include "programs/window/window_options.h"

namespace window {

// Within its first second, Page Up goes on to the state before the one under way.
constexpr uint64_t previous_scene_grace = 70;

struct Seek {
  uint64_t frame = 0;
  // The ball scroller runs on until a key, as in the window, instead of ending at the plain run's
  // automatic Escape.
  bool scroller_runs_on = false;
};

// Where the window stands: the state the demo is in and the retraces begun.
struct Place {
  std::string state;
  uint64_t frame = 0;
};

// Page Down: the first retrace of the state after the one under way; none from the last before
// `quit` (seeking there would end the demo).
std::optional<Seek> next_scene(const frontend::PlainRun& run, const Place& place);
// Page Up: back to the first retrace of the state under way, or of the one before it within the
// first previous_scene_grace retraces.
std::optional<Seek> previous_scene(const frontend::PlainRun& run, const Place& place);
// Left arrow: the retrace before; none at the start.
std::optional<Seek> step_back(const frontend::PlainRun& run, const Place& place);

// Whether the plain run has pressed its automatic Escape by retrace `frame`: a replay to there
// goes on playing the plain run's keys (the release, another press if the first was lost).
bool automatic_escape_pressed(const frontend::PlainRun& run, uint64_t frame);

// The place as a MOMENT that --start reads back (STATE+N). A place in the ball scroller past the
// plain run's end becomes its last retrace there.
std::string place_moment(const frontend::PlainRun& run, const Place& place);

// The plain run of `options`' folder and the retrace --start names (0 without it). False with a
// one-line reason for a MOMENT that is none; without a map (a picture missing) the start is 0
// and `run` empty: the demo's own run then says what is wrong.
struct StartPlan {
  std::optional<frontend::PlainRun> run;
  uint64_t frame = 0;
};
bool plan_start(const WindowOptions& options, StartPlan* plan, std::string* error);

}  // namespace window
