// Moments of a plain run, named one way by every front end: a retrace number, a time (4:31, 271s,
// 4m31s: moment_time.h), or the name of a state of the run order (`television`, `ball-scroller`,
// ...), which means the retrace at which a plain run enters it, as the recorder's trace of a plain
// run gives it, or such a name and a number of retraces on from there (`television+120`). A plain
// run presses no key but the automatic Escape that ends the ball scroller, so it always ends, at
// the same retrace. The map itself comes from run_map.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "programs/frontend/chapters.h"

namespace frontend {

struct StateEntry {
  uint64_t frame;  // the retraces begun when the state was entered, as the trace prints it
  std::string state;
};

struct PlainRun {
  std::vector<StateEntry> states;  // in the order entered, `loading` first and `quit` last
  uint64_t last_retrace = 0;       // the retraces the whole run makes
  std::vector<Chapter> chapters;   // in order, the first at or after the start

  // The entry of the state under way as retrace `frame` begins (the last entered at or before it).
  const StateEntry& state_at(uint64_t frame) const;
  // The first retrace of the named state, if the run enters it.
  std::optional<uint64_t> frame_of(const std::string& state) const;
  // The chapter under way at retrace `frame` (the last that opened by then; the first before it),
  // or none when the run has no chapters.
  const Chapter* chapter_at(uint64_t frame) const;
};

// Reads a MOMENT: decimal digits (a retrace, 0 to the run's last), a time, a state's name, or
// STATE+N (N retraces after the state's first, up to the run's last retrace). On anything else
// returns false with a one-line reason in `error` that names what it takes and quotes what was
// given; `frame` is then untouched.
bool resolve_moment(const std::string& text, const PlainRun& run, uint64_t* frame,
                    std::string* error);

// Reads a time as a page's ?t= gives it: a MOMENT's time forms, or plain seconds (271, 271.5),
// up to the run's end.
bool resolve_time(const std::string& text, const PlainRun& run, uint64_t* frame,
                  std::string* error);

// The moment of retrace `frame` as STATE+N in the state under way there (plain STATE at its
// first retrace), which resolve_moment reads back as `frame`.
std::string moment_in_state(const PlainRun& run, uint64_t frame);

}  // namespace frontend
