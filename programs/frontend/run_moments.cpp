// The plain run's map comes from one run in this process: demo_main gives every record its start
// value first, so a later run here starts alike.
#include "programs/frontend/run_moments.h"

#include <cstdio>
#include <limits>

#include "platform/host/virtual_pc.h"
#include "programs/frontend/key_player.h"
#include "run/demo.h"

namespace frontend {

const StateEntry& PlainRun::state_at(uint64_t frame) const {
  const StateEntry* under_way = &states.front();
  for (const StateEntry& entry : states) {
    if (entry.frame > frame)
      break;
    under_way = &entry;
  }
  return *under_way;
}

std::optional<uint64_t> PlainRun::frame_of(const std::string& state) const {
  for (const StateEntry& entry : states) {
    if (entry.state == state)
      return entry.frame;
  }
  return std::nullopt;
}

std::optional<PlainRun> map_plain_run(const std::filesystem::path& directory) {
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  if (!nowhere)
    return std::nullopt;
  PlainRun run;
  int code;
  {
    host::VirtualClock clock;
    host::VirtualPc pc(clock, directory, nowhere, nowhere);
    KeyPlayer keys({}, pc);
    pc.hooks.retrace_started = [&keys](uint64_t frame) { keys.retrace_started(frame); };
    pc.hooks.state_entered = [&keys, &run](uint64_t frame, const char* state) {
      keys.state_entered(frame, state);
      run.states.push_back({frame, state});
    };
    code = pc.run(demo_main);
    run.last_retrace = pc.retraces();
  }
  host::install_machine(nullptr);  // that machine is gone; the next run installs its own
  std::fclose(nowhere);
  if (code != 0 || run.states.empty())
    return std::nullopt;
  return run;
}

namespace {

bool all_digits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Decimal digits as a number of retraces, false when it would pass `limit`.
bool read_retraces(const std::string& digits, uint64_t limit, uint64_t* value) {
  uint64_t sum = 0;
  for (char digit : digits) {
    if (sum > (std::numeric_limits<uint64_t>::max() - 9) / 10)
      return false;
    sum = sum * 10 + static_cast<uint64_t>(digit - '0');
    if (sum > limit)
      return false;
  }
  *value = sum;
  return true;
}

std::string past_the_end(const std::string& text, const PlainRun& run) {
  return "moment " + text + " is past the run's end (retrace " + std::to_string(run.last_retrace) +
         ")";
}

}  // namespace

bool resolve_moment(const std::string& text, const PlainRun& run, uint64_t* frame,
                    std::string* error) {
  if (all_digits(text)) {
    if (!read_retraces(text, run.last_retrace, frame)) {
      *error = past_the_end(text, run);
      return false;
    }
    return true;
  }
  size_t plus = text.find('+');
  std::optional<uint64_t> start = run.frame_of(text.substr(0, plus));
  if (start && plus == std::string::npos) {
    *frame = *start;
    return true;
  }
  if (start && all_digits(text.substr(plus + 1))) {
    uint64_t on = 0;
    if (!read_retraces(text.substr(plus + 1), run.last_retrace - *start, &on)) {
      *error = past_the_end(text, run);
      return false;
    }
    *frame = *start + on;
    return true;
  }
  std::string names;
  for (const StateEntry& entry : run.states) {
    if (names.find(" " + entry.state + ",") == std::string::npos)
      names += " " + entry.state + ",";
  }
  names.pop_back();
  *error = "unknown moment '" + text + "': a retrace number (0-" +
           std::to_string(run.last_retrace) + ") or a state:" + names;
  return false;
}

std::string moment_in_state(const PlainRun& run, uint64_t frame) {
  const StateEntry& state = run.state_at(frame);
  if (frame == state.frame)
    return state.state;
  return state.state + "+" + std::to_string(frame - state.frame);
}

}  // namespace frontend
