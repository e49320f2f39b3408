// Moments of a plain run, named one way by every front end: a retrace number, or the name of a
// state of the run order (`television`, `ball-scroller`, ...), which means the retrace at which a
// plain run enters it, as the recorder's trace of a plain run gives it, or such a name and a
// number of retraces on from there (`television+120`). A plain run presses no key
// but the automatic Escape that ends the ball scroller, so it always ends, at the same retrace.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

struct StateEntry {
  uint64_t frame;  // the retraces begun when the state was entered, as the trace prints it
  std::string state;
};

struct PlainRun {
  std::vector<StateEntry> states;  // in the order entered, `loading` first and `quit` last
  uint64_t last_retrace = 0;       // the retraces the whole run makes

  // The entry of the state under way as retrace `frame` begins (the last entered at or before it).
  const StateEntry& state_at(uint64_t frame) const;
  // The first retrace of the named state, if the run enters it.
  std::optional<uint64_t> frame_of(const std::string& state) const;
};

// Plays the demo in `directory` on a virtual clock, as fast as the machine goes, and notes where
// each state begins. Nothing reaches this process's streams. Empty when the run did not end with
// return code 0 (a picture file missing, say): the real run will say why.
std::optional<PlainRun> map_plain_run(const std::filesystem::path& directory);

// Reads a MOMENT: decimal digits (a retrace, 0 to the run's last), a state's name, or STATE+N (N
// retraces after the state's first, up to the run's last retrace). On anything else returns false
// with a one-line reason in `error` that names what it takes; `frame` is then untouched.
bool resolve_moment(const std::string& text, const PlainRun& run, uint64_t* frame,
                    std::string* error);

// The moment of retrace `frame` as STATE+N in the state under way there (plain STATE at its
// first retrace), which resolve_moment reads back as `frame`.
std::string moment_in_state(const PlainRun& run, uint64_t frame);

}  // namespace frontend
