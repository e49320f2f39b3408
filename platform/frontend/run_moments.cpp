// The plain run's map comes from one run in this process: demo_main gives every record its start
// value first, so a later run here starts alike.
#include "platform/frontend/run_moments.h"

#include <cstdio>
#include <limits>

#include "frame/run_order.h"
#include "platform/frontend/key_player.h"
#include "platform/host/virtual_pc.h"

namespace frontend {

// Runs the demo once on a virtual machine with an empty key list, noting the frame at which each
// state is entered, then answers questions from that record. map_plain_run fills the states
// through a hook and takes last_retrace once the run ends; resolve_moment turns a typed number or
// state name into a frame of that run. Lookups rely on the entries standing in the order they were
// entered. state_at also needs at least one entry, which map_plain_run ensures by returning
// nothing for an empty run, and it gives the first entry for a frame before it.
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
    // A state entered more than once resolves to its earliest frame.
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
    // This block ends the machine and its key player before the null stream they print to is
    // closed.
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

bool resolve_moment(const std::string& text, const PlainRun& run, uint64_t* frame,
                    std::string* error) {
  bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  if (digits) {
    uint64_t value = 0;
    for (char digit : text) {
      uint64_t next = value * 10 + static_cast<uint64_t>(digit - '0');
      // The first test keeps value * 10 + 9 within 64 bits; the second stops at the run's end.
      // With last_retrace 500, "507" passes 5 and 50, then fails at 507.
      if (value > (std::numeric_limits<uint64_t>::max() - 9) / 10 || next > run.last_retrace) {
        *error = "moment " + text + " is past the run's end (retrace " +
                 std::to_string(run.last_retrace) + ")";
        return false;
      }
      value = next;
    }
    *frame = value;
    return true;
  }
  if (std::optional<uint64_t> start = run.frame_of(text)) {
    *frame = *start;
    return true;
  }
  std::string names;
  for (const StateEntry& entry : run.states) {
    // The space and comma around each name keep one name from matching inside a longer one.
    if (names.find(" " + entry.state + ",") == std::string::npos)
      names += " " + entry.state + ",";
  }
  names.pop_back();
  *error = "unknown moment '" + text + "': a retrace number (0-" +
           std::to_string(run.last_retrace) + ") or a state:" + names;
  return false;
}

}  // namespace frontend
