// Where the window stands in terms of the plain run (the run the recorder plays without keys),
// which every seek lands on and which the window's own run follows until an Escape reaches the
// ball scroller. Past the plain run's automatic Escape only the ball scroller goes on, and a step
// back there lands in a run in which it goes on too. The seeks themselves follow the players'
// one rule (programs/frontend/seek_rule.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "programs/frontend/run_moments.h"
#include "programs/frontend/seek_request.h"
#include "programs/window/window_options.h"

namespace window {

using Seek = frontend::SeekRequest;

// Where the window stands: the state the demo is in, the retrace at which the window's run entered
// it, and the retraces begun.
struct Place {
  std::string state;
  uint64_t frame = 0;
  uint64_t state_frame = 0;
};

// The plain run's retrace that stands for the place: as far into the place's state as the window
// is, but no further than the plain run stays in it (a ball scroller that ran on, a run that
// left the plain run's path at an Escape).
uint64_t plain_frame(const frontend::PlainRun& run, const Place& place);

// The comma key: the retrace before; none at the start.
std::optional<Seek> step_back(const frontend::PlainRun& run, const Place& place);

// Whether the plain run has pressed its automatic Escape by retrace `frame`: a replay to there
// goes on playing the plain run's keys (the release, another press if the first was lost).
bool automatic_escape_pressed(const frontend::PlainRun& run, uint64_t frame);

// The place as a MOMENT that --start reads back (STATE+N, N retraces into the state the window is
// in), within the plain run's stay in that state.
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
