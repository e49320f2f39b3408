// Exact arithmetic on times: seconds times 125875 over 1796 are retraces, never a float.
#include "programs/frontend/moment_time.h"

#include <charconv>

#include "platform/host/vga_timing.h"

namespace frontend {
namespace {

// The retraces a second, as a fraction in lowest terms: 25175000 / 359200 = 125875 / 1796.
constexpr uint64_t retraces_per_second_numerator = 125875;
constexpr uint64_t retraces_per_second_denominator = 1796;
// Comparing cross products checks that the two fractions are equal without dividing, so a change
// to the VGA timing constants stops the build instead of quietly shifting each time.
static_assert(host::dots_per_second * retraces_per_second_denominator ==
              host::dots_per_frame * retraces_per_second_numerator);

constexpr uint64_t max_whole_seconds = 1'000'000'000'000;
constexpr size_t max_decimals = 9;

using Wide = unsigned __int128;

// Thirteen digits are enough to write 10^12, and they keep the callers' products in range:
// 9,999,999,999,999 hours times 3600 is about 3.6 * 10^16. A refused text may still have changed
// *value, so callers use it only after true.
bool read_digits(std::string_view text, uint64_t* value) {
  if (text.empty() || text.size() > 13)
    return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size() &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "SS" or "SS.fff" as an exact time.
std::optional<ExactTime> read_seconds(std::string_view text) {
  size_t dot = text.find('.');
  uint64_t whole = 0;
  // With no dot, substr(0, npos) is the whole text. Digits are required on both sides of a dot, so
  // ".5" fails here and "5." fails at the decimals below.
  if (!read_digits(text.substr(0, dot), &whole))
    return std::nullopt;
  ExactTime time{whole, 1};
  if (dot == std::string_view::npos)
    return time;
  std::string_view decimals = text.substr(dot + 1);
  uint64_t fraction = 0;
  if (decimals.size() > max_decimals || !read_digits(decimals, &fraction))
    return std::nullopt;
  // The denominator follows the number of decimals written, not the fraction's value, so leading
  // zeros count: "12.04" gives denominator 100, fraction 4 and numerator 1204.
  for (size_t i = 0; i < decimals.size(); ++i)
    time.denominator *= 10;
  time.numerator = whole * time.denominator + fraction;
  return time;
}

// Keeps the denominator, so decimals stay exact: 31.5 s is 315/10, and 240 s more makes it
// 2715/10.
ExactTime plus_whole(ExactTime time, uint64_t seconds) {
  time.numerator += seconds * time.denominator;
  return time;
}

// 4:31, 1:02:03 (minutes and seconds below 60 after the first field).
std::optional<ExactTime> read_clock(std::string_view text) {
  uint64_t whole = 0;
  size_t last = text.rfind(':');
  std::optional<ExactTime> seconds = read_seconds(text.substr(last + 1));
  // The two-digit rule is for the whole seconds alone, so 4:05.25 passes and 4:5 does not. Without
  // a dot the length computed from npos is huge, and substr cuts it to the rest of the text.
  std::string_view second_digits = text.substr(last + 1, text.find('.', last) - last - 1);
  if (!seconds || second_digits.size() != 2 || seconds->numerator >= 60 * seconds->denominator)
    return std::nullopt;
  std::string_view front = text.substr(0, last);
  size_t first = front.find(':');
  uint64_t minutes = 0;
  if (first == std::string_view::npos) {
    // With two fields the minutes have no upper bound of 60: 90:00 is 5400 s.
    if (!read_digits(front, &minutes))
      return std::nullopt;
    whole = minutes * 60;
  } else {
    uint64_t hours = 0;
    std::string_view minute_digits = front.substr(first + 1);
    // A further colon would end up in minute_digits and fail the size or digit test, so three
    // fields are the most that pass.
    if (!read_digits(front.substr(0, first), &hours) || minute_digits.size() != 2 ||
        !read_digits(minute_digits, &minutes) || minutes >= 60)
      return std::nullopt;
    whole = hours * 3600 + minutes * 60;
  }
  if (whole > max_whole_seconds)
    return std::nullopt;
  return plus_whole(*seconds, whole);
}

// 271s, 4m31s, 1h2m, 1h2m3.5s: each unit at most once, in that order.
std::optional<ExactTime> read_units(std::string_view text) {
  uint64_t whole = 0;
  // Each unit found cuts the text behind it, which enforces the order: in "2m1h" the hours would
  // have to be read from "2m1", which is refused. A repeated unit stays in the rest and fails
  // there.
  for (auto [unit, seconds] : {std::pair{'h', uint64_t{3600}}, std::pair{'m', uint64_t{60}}}) {
    size_t at = text.find(unit);
    if (at == std::string_view::npos)
      continue;
    uint64_t count = 0;
    if (!read_digits(text.substr(0, at), &count))
      return std::nullopt;
    whole += count * seconds;
    text = text.substr(at + 1);
  }
  // Starts as 0/1, so a text that ends at its minutes, such as 1h2m, comes out as 3720/1.
  ExactTime time;
  if (!text.empty()) {
    if (text.back() != 's')
      return std::nullopt;
    std::optional<ExactTime> seconds = read_seconds(text.substr(0, text.size() - 1));
    if (!seconds)
      return std::nullopt;
    time = *seconds;
  }
  if (whole > max_whole_seconds)
    return std::nullopt;
  return plus_whole(time, whole);
}

}  // namespace

std::optional<ExactTime> parse_time(std::string_view text, bool bare_seconds) {
  if (text.empty())
    return std::nullopt;
  if (text.find(':') != std::string_view::npos)
    return read_clock(text);
  char last = text.back();
  if (last == 's' || last == 'm' || last == 'h')
    return read_units(text);
  return bare_seconds ? read_seconds(text) : std::nullopt;
}

// The division rounds down, which picks the last retrace already begun: 271 s is 34112125 / 1796 =
// 18993.4, so retrace 18993. The products are 128 bits wide because a numerator with decimals
// leaves little room in 64.
uint64_t retrace_at(const ExactTime& time) {
  Wide retraces = Wide{time.numerator} * retraces_per_second_numerator /
                  (Wide{time.denominator} * retraces_per_second_denominator);
  return static_cast<uint64_t>(retraces);
}

uint64_t retrace_after_seconds(uint64_t frame, int64_t seconds) {
  // Retrace `frame` begins at frame * 1796 / 125875 s; in units of 1 / 125875 s:
  Wide begins = Wide{frame} * retraces_per_second_denominator;
  Wide shift =
      Wide{static_cast<uint64_t>(seconds < 0 ? -seconds : seconds)} * retraces_per_second_numerator;
  // Wide is unsigned, so a seek back past the start would wrap around in the subtraction below.
  // Five seconds back from retrace 100 is 179600 - 629375, hence 0.
  if (seconds < 0 && shift > begins)
    return 0;
  Wide at = seconds < 0 ? begins - shift : begins + shift;
  return static_cast<uint64_t>(at / retraces_per_second_denominator);
}

// Takes the last 1/125875 s before the next retrace begins and rounds it down to seconds. Retrace
// 18993 runs from about 270.994 s to 271.009 s, so it shows 4:31.
std::string time_text(uint64_t frame) {
  // The last whole second the retrace holds, so that a link to 4:31 shows 4:31 even when its
  // retrace began a few milliseconds before.
  uint64_t seconds = static_cast<uint64_t>((Wide{frame + 1} * retraces_per_second_denominator - 1) /
                                           retraces_per_second_numerator);
  auto two = [](uint64_t value) {
    std::string digits = std::to_string(value);
    if (value < 10)
      digits.insert(digits.begin(), '0');
    return digits;
  };
  if (seconds >= 3600)
    return std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
  return std::to_string(seconds / 60) + ":" + two(seconds % 60);
}

std::string link_time(uint64_t frame) {
  // A retrace lasts 1796/125875 s, more than 1/100 s: two decimals always find one of its times.
  uint64_t scale = 1;
  for (int decimals = 0;; ++decimals, scale *= 10) {
    // The first time at this many decimals that is not before the retrace begins.
    Wide begins = Wide{frame} * retraces_per_second_denominator * scale;
    // Rounds up, because a time rounded down could lie before the retrace begins and read back as
    // the one before. For retrace 1, which begins at 0.0143 s, the tries are 1, 0.1 and 0.02; they
    // read back as retraces 70, 7 and 1, so the answer is 0.02.
    uint64_t ticks = static_cast<uint64_t>((begins + retraces_per_second_numerator - 1) /
                                           retraces_per_second_numerator);
    if (retrace_at({ticks, scale}) != frame)
      continue;
    std::string whole = std::to_string(ticks / scale);
    if (decimals == 0)
      return whole;
    // The remainder loses its leading zeros as a number: 2 ticks at scale 100 must be written
    // "02", not "2".
    std::string fraction = std::to_string(ticks % scale);
    return whole + "." + std::string(static_cast<size_t>(decimals) - fraction.size(), '0') +
           fraction;
  }
}

}  // namespace frontend
