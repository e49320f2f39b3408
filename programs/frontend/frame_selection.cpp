// Parsing and testing of the recorder's frame lists.
#include "programs/frontend/frame_selection.h"

#include <algorithm>
#include <string_view>

#include "programs/frontend/decimal_number.h"

namespace frontend {
namespace {

constexpr std::string_view every_prefix = "every:";

// Zero parses as a decimal but is refused here, so every stored frame and period is at least 1;
// includes() relies on that when it divides by a period.
bool parse_frame(std::string_view text, uint64_t* frame) {
  return parse_decimal(text, frame) && *frame >= 1;
}

}  // namespace

bool FrameSelection::add_item(std::string_view item, std::string* error) {
  size_t dash = item.find('-');
  uint64_t first = 0;
  uint64_t last = 0;
  if (item == "all") {
    all_ = true;
  } else if (item == "last") {
    last_ = true;
  } else if (item.starts_with(every_prefix)) {
    // The prefix is tested before the dash, so "every:5-6" is reported as a bad period, not as a
    // range.
    if (!parse_frame(item.substr(every_prefix.size()), &first)) {
      *error = "bad period '" + std::string(item) + "' (want every:K with K >= 1)";
      return false;
    }
    periods_.push_back(first);
  } else if (dash != std::string_view::npos) {
    // The split is at the first dash. "5-" leaves an empty second half and "1-2-3" leaves "2-3",
    // both of which parse_decimal refuses.
    if (!parse_frame(item.substr(0, dash), &first) || !parse_frame(item.substr(dash + 1), &last) ||
        first > last) {
      *error = "bad range '" + std::string(item) + "' (want A-B with 1 <= A <= B)";
      return false;
    }
    ranges_.push_back({first, last});
  } else if (parse_frame(item, &first)) {
    // A single number is kept as a range of one, so the lookups have one list to walk.
    ranges_.push_back({first, first});
  } else {
    *error = "bad frame '" + std::string(item) + "' (frames count from 1)";
    return false;
  }
  return true;
}

// Items gather in a local selection, so a bad one leaves the caller's `selection` untouched. An
// empty list or a stray comma yields an empty item, which add_item refuses as a bad frame.
bool FrameSelection::parse(const std::string& list, FrameSelection* selection, std::string* error) {
  FrameSelection result;
  std::string_view rest = list;
  while (true) {
    size_t comma = rest.find(',');
    if (!result.add_item(rest.substr(0, comma), error))
      return false;
    if (comma == std::string_view::npos)
      break;
    rest = rest.substr(comma + 1);
  }
  *selection = std::move(result);
  return true;
}

uint64_t FrameSelection::last_named() const {
  uint64_t last = 0;
  for (const Range& range : ranges_)
    last = std::max(last, range.last);
  return last;
}

bool FrameSelection::includes(uint64_t frame) const {
  // Zero is a multiple of every period, so without this test an every:K item would match it.
  if (frame == 0)
    return false;
  if (all_)
    return true;
  for (const Range& range : ranges_) {
    if (frame >= range.first && frame <= range.last)
      return true;
  }
  for (uint64_t period : periods_) {
    if (frame % period == 0)
      return true;
  }
  return false;
}

std::string FrameSelection::frames_past_the_end(uint64_t last_frame, const char* how) const {
  uint64_t named = last_named();
  // With 90-120 asked for and a run of 100 retraces, the sentence names frames 101-120.
  if (last_frame == 0 || named <= last_frame)
    return "";
  return std::string(how) + " after " + std::to_string(last_frame) +
         (last_frame == 1 ? " retrace" : " retraces") + "; frames " +
         std::to_string(last_frame + 1) + "-" + std::to_string(named) +
         " asked for were not written";
}

}  // namespace frontend
