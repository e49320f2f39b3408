// The page's parameters, read with the run plan's parsers (the recorder's too) so that a list, a
// key or a limit means the same on the page as on the recorder's command line.
#include "programs/web/page_query.h"

#include <algorithm>
#include <set>

namespace web {
namespace {

// A parameter's name as a reason quotes it: a long one is cut.
std::string quoted_name(const std::string& name) {
  constexpr size_t shown = 40;
  return "'" + (name.size() > shown ? name.substr(0, shown) + "..." : name) + "'";
}

}  // namespace

size_t QueryCollector::room() const {
  return max_query_bytes - bytes_;
}

bool QueryCollector::add(std::string name, std::string value) {
  if (over_long_)
    return false;
  size_t bytes = name.size() + value.size();
  if (bytes > room()) {
    over_long_ = std::move(name);
    return false;
  }
  bytes_ += bytes;
  parameters_.emplace_back(std::move(name), std::move(value));
  return true;
}

bool parse_page_query(const QueryCollector& address, PageQuery* query, std::string* error) {
  if (address.over_long()) {
    *query = PageQuery();
    *error = "parameter " + quoted_name(*address.over_long()) +
             " is too long: an address's parameters hold at most " +
             std::to_string(max_query_bytes) + " bytes";
    return false;
  }
  return parse_page_query(address.parameters(), query, error);
}

bool parse_page_query(const QueryParameters& parameters, PageQuery* query, std::string* error) {
  *query = PageQuery();
  std::set<std::string> seen;
  std::vector<std::string> keys;
  std::optional<std::string> max_frames;
  std::vector<std::string> unknown;
  const std::pair<std::string, std::string>* frames = nullptr;
  for (const auto& parameter : parameters) {
    const auto& [name, value] = parameter;
    // The browser decodes %00 into a NUL, which would end the text where C reads it.
    if (name.find('\0') != std::string::npos || value.find('\0') != std::string::npos) {
      *error =
          "parameter " + quoted_name(name.substr(0, name.find('\0'))) + " holds a NUL byte (%00)";
      return false;
    }
    bool known = name == "clock" || name == "frames" || name == "start" || name == "t" ||
                 name == "paused" || name == "look" || name == "key" || name == "max-frames";
    if (!known) {
      unknown.push_back(name);
      continue;
    }
    if (!seen.insert(name).second && name != "key") {
      *error = name + " given twice";
      return false;
    }
    if (name == "clock") {
      if (value != "virtual" && value != "real") {
        *error = "bad clock '" + value + "' (virtual or real)";
        return false;
      }
      query->virtual_clock = value == "virtual";
    } else if (name == "frames") {
      frames = &parameter;
    } else if (name == "start") {
      // An address's '+' arrives as a space, as forms encode one; a moment has no space, so
      // STATE+N may be written as it reads.
      // Only a space between two parts is taken for one: " " alone stays as given.
      std::string moment = value;
      size_t first = moment.find_first_not_of(' ');
      size_t last = moment.find_last_not_of(' ');
      if (first != std::string::npos)
        std::replace(moment.begin() + static_cast<std::ptrdiff_t>(first),
                     moment.begin() + static_cast<std::ptrdiff_t>(last), ' ', '+');
      query->start = moment;
    } else if (name == "t") {
      query->time = value;
    } else if (name == "look") {
      if (value != "sharp" && value != "crt") {
        *error = "bad look '" + value + "' (sharp or crt)";
        return false;
      }
      query->look = value;
    } else if (name == "paused") {
      if (!value.empty()) {
        *error = "paused takes no value (write &paused)";
        return false;
      }
      query->paused = true;
    } else if (name == "key") {
      keys.push_back(value);
    } else {
      max_frames = value;
    }
  }
  if (query->start && query->time) {
    *error = "start and t both name where to start: give one";
    return false;
  }
  if (!query->virtual_clock) {
    if (frames || seen.contains("key") || seen.contains("max-frames")) {
      *error = "frames, key and max-frames need clock=virtual";
      return false;
    }
    return true;
  }
  if (query->start || query->time || query->paused) {
    *error = "start, t and paused need the page clock: a check run plays from retrace 0 to its end";
    return false;
  }
  if (!unknown.empty()) {
    *error = "unknown parameter " + quoted_name(unknown.front());
    return false;
  }
  for (const std::string& key : keys) {
    frontend::KeyPress press{};
    if (!frontend::parse_key_press(key, &press, error))
      return false;
    query->options.keys.push_back(press);
  }
  if (max_frames && !frontend::parse_frame_limit(*max_frames, &query->options.max_frames, error))
    return false;
  return !frames || frontend::FrameSelection::parse(frames->second, &query->options.frames, error);
}

}  // namespace web
