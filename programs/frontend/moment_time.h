// Moments as times, the way video players write them: 4:31, 1:02:03, 271s, 4m31s, 1h2m, and (where
// a time is natural, as in a page's ?t=) plain seconds, decimals allowed (271.5). A time means the
// last retrace begun by then: retrace N begins N / (125875/1796 Hz) after the start, the VGA's
// 70.086 Hz, the rule the video's monitor rates follow too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

// An exact time: `numerator` / `denominator` seconds (a power of ten).
struct ExactTime {
  uint64_t numerator = 0;
  uint64_t denominator = 1;
};

// Reads a time; with `bare_seconds` a plain number is seconds, else it is no time (a retrace, for
// --start). Nothing else: no sign, no spaces, at most 9 decimals and 10^12 seconds.
std::optional<ExactTime> parse_time(std::string_view text, bool bare_seconds);

// The last retrace begun by `time`.
uint64_t retrace_at(const ExactTime& time);

// The retrace at `seconds` (negative: back) from where retrace `frame` begins, never before 0.
uint64_t retrace_after_seconds(uint64_t frame, int64_t seconds);

// Retrace `frame` as a player's clock shows it: the last whole second within it, "m:ss" (h:mm:ss
// from an hour), so that the time a link gives is the time the clock shows there.
std::string time_text(uint64_t frame);

// The fewest decimals of seconds that read back (parse_time, retrace_at) as exactly `frame`:
// "0", "271.4", "12.04".
std::string link_time(uint64_t frame);

}  // namespace frontend
