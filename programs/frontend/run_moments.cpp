// Reading moments against a run's map.
#include "programs/frontend/run_moments.h"

#include <limits>

#include "programs/frontend/moment_time.h"

namespace frontend {

// Relies on states being non-empty and in frame order. A frame before the first entry still gets
// the first state, and of several entries at one frame the last wins.
const StateEntry& PlainRun::state_at(uint64_t frame) const {
  const StateEntry* under_way = &states.front();
  for (const StateEntry& entry : states) {
    if (entry.frame > frame)
      break;
    under_way = &entry;
  }
  return *under_way;
}

const Chapter* PlainRun::chapter_at(uint64_t frame) const {
  if (chapters.empty())
    return nullptr;
  const Chapter* under_way = &chapters.front();
  for (const Chapter& chapter : chapters) {
    if (chapter.frame > frame)
      break;
    under_way = &chapter;
  }
  return under_way;
}

// A state entered more than once is found at its first entry.
std::optional<uint64_t> PlainRun::frame_of(const std::string& state) const {
  for (const StateEntry& entry : states) {
    if (entry.state == state)
      return entry.frame;
  }
  return std::nullopt;
}

namespace {

// Empty text does not count as digits, so a moment that ends in a bare "+" is refused.
bool all_digits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Decimal digits as a number of retraces, false when it would pass `limit`.
bool read_retraces(const std::string& digits, uint64_t limit, uint64_t* value) {
  uint64_t sum = 0;
  for (char digit : digits) {
    // Tested before the multiplication, so that sum * 10 + 9 still fits in 64 bits even when the
    // limit is near the maximum. With limit 500, "5012" stops at 501, and *value is left
    // untouched.
    if (sum > (std::numeric_limits<uint64_t>::max() - 9) / 10)
      return false;
    sum = sum * 10 + static_cast<uint64_t>(digit - '0');
    if (sum > limit)
      return false;
  }
  *value = sum;
  return true;
}

// A moment as a reason quotes it: a long one cut.
std::string quoted(const std::string& text) {
  constexpr size_t shown = 40;
  return "'" + (text.size() > shown ? text.substr(0, shown) + "..." : text) + "'";
}

std::string past_the_end(const std::string& text, const PlainRun& run) {
  return "moment " + quoted(text) + " is past the run's end (retrace " +
         std::to_string(run.last_retrace) + ", " + time_text(run.last_retrace) + ")";
}

bool time_in_run(const std::string& text, const ExactTime& time, const PlainRun& run,
                 uint64_t* frame, std::string* error) {
  // The comparison is between retraces, not seconds, so a time slightly after the last retrace
  // begins is still accepted if it falls within it.
  uint64_t at = retrace_at(time);
  if (at > run.last_retrace) {
    *error = past_the_end(text, run);
    return false;
  }
  *frame = at;
  return true;
}

}  // namespace

bool resolve_moment(const std::string& text, const PlainRun& run, uint64_t* frame,
                    std::string* error) {
  // Plain digits are taken first and mean a retrace: "271" is retrace 271, while "271s" goes on to
  // parse_time and becomes retrace 18993.
  if (all_digits(text)) {
    if (!read_retraces(text, run.last_retrace, frame)) {
      *error = past_the_end(text, run);
      return false;
    }
    return true;
  }
  if (std::optional<ExactTime> time = parse_time(text, false))
    return time_in_run(text, *time, run, frame, error);
  size_t plus = text.find('+');
  // Without a plus, substr(0, npos) is the whole text, so a bare state name and the state of
  // "name+N" are looked up by the same call.
  std::optional<uint64_t> start = run.frame_of(text.substr(0, plus));
  if (start && plus == std::string::npos) {
    *frame = *start;
    return true;
  }
  if (start && all_digits(text.substr(plus + 1))) {
    uint64_t on = 0;
    // The limit is what remains of the run after the state's start: with a start at 1200 and an
    // end at 5000, offsets up to 3800 pass, and the sum below cannot go past the end.
    if (!read_retraces(text.substr(plus + 1), run.last_retrace - *start, &on)) {
      *error = past_the_end(text, run);
      return false;
    }
    *frame = *start + on;
    return true;
  }
  std::string names;
  for (const StateEntry& entry : run.states) {
    // The space and comma around the name keep it from matching inside a longer one, and a state
    // entered again is listed once.
    if (names.find(" " + entry.state + ",") == std::string::npos)
      names += " " + entry.state + ",";
  }
  // Drops the last comma; this needs at least one state in the run.
  names.pop_back();
  *error = "unknown moment " + quoted(text) + ": a retrace number (0-" +
           std::to_string(run.last_retrace) + "), a time (4:31, 271s, 4m31s) or a state:" + names;
  return false;
}

bool resolve_time(const std::string& text, const PlainRun& run, uint64_t* frame,
                  std::string* error) {
  // Here plain digits are seconds, unlike in resolve_moment: "271" is 4:31, not retrace 271.
  if (std::optional<ExactTime> time = parse_time(text, true))
    return time_in_run(text, *time, run, frame, error);
  *error = "bad time " + quoted(text) + " (4:31, 271s, 4m31s or seconds such as 271.5; up to " +
           time_text(run.last_retrace) + ")";
  return false;
}

// Writes the form that resolve_moment reads: with a state entered at 1200, frame 1234 gives its
// name and "+34", and frame 1200 the name alone.
std::string moment_in_state(const PlainRun& run, uint64_t frame) {
  const StateEntry& state = run.state_at(frame);
  if (frame == state.frame)
    return state.state;
  return state.state + "+" + std::to_string(frame - state.frame);
}

}  // namespace frontend
