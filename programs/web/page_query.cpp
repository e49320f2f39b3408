// The page's parameters, read with the recorder's own parsers so that a list, a key or a limit
// means the same on the page as on the recorder's command line.
#include "programs/web/page_query.h"

#include <algorithm>
#include <set>

namespace web {
namespace {

// The recorder's option for each check parameter.
std::string recorder_option(const std::string& name) {
  if (name == "key")
    return "--key";
  if (name == "max-frames")
    return "--max-frames";
  return "";
}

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
  std::vector<std::string> recorder_args;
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
    bool known = name == "clock" || name == "frames" || name == "start" || name == "paused" ||
                 !recorder_option(name).empty();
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
      std::string moment = value;
      std::replace(moment.begin(), moment.end(), ' ', '+');
      query->start = moment;
    } else if (name == "paused") {
      if (!value.empty()) {
        *error = "paused takes no value (write &paused)";
        return false;
      }
      query->paused = true;
    } else {
      recorder_args.push_back(recorder_option(name));
      recorder_args.push_back(value);
    }
  }
  if (!query->virtual_clock) {
    if (frames || seen.contains("key") || seen.contains("max-frames")) {
      *error = "frames, key and max-frames need clock=virtual";
      return false;
    }
    return true;
  }
  if (query->start || query->paused) {
    *error = "start and paused need the page clock: a check run plays from retrace 0 to its end";
    return false;
  }
  if (!unknown.empty()) {
    *error = "unknown parameter " + quoted_name(unknown.front());
    return false;
  }
  if (!record::parse_record_options(recorder_args, &query->options, error))
    return false;
  return !frames || record::FrameSelection::parse(frames->second, &query->options.frames, error);
}

}  // namespace web
