// How a live player (the window, the page) seeks: the key's handler, run from the machine's idle
// hook, throws a SeekRequest through the demo's run; play_seeking catches it, lets that machine
// go and plays again from the retrace asked for, on a fresh machine that replays the plain run up
// to there (demo_main gives every record its start value, so the replay is the plain run's).
#pragma once

#include <cstdint>
#include <functional>

namespace frontend {

struct SeekRequest {
  uint64_t frame = 0;
  // The ball scroller runs on until a key, as in the player, instead of ending at the plain run's
  // automatic Escape (a step back within a scroller that ran on).
  bool scroller_runs_on = false;
};

// Runs `play_from` from `start`, and again from every seek it throws, until one run ends; returns
// that run's exit code.
int play_seeking(const SeekRequest& start, const std::function<int(const SeekRequest&)>& play_from);

}  // namespace frontend
