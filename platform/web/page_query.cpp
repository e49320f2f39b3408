// The page's parameters, read with the recorder's own parsers so that a list, a key or a limit
// means the same on the page as on the recorder's command line.
#include "platform/web/page_query.h"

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

}  // namespace

bool parse_page_query(const QueryParameters& parameters, PageQuery* query, std::string* error) {
  *query = PageQuery();
  std::set<std::string> seen;
  std::vector<std::string> recorder_args;
  std::vector<std::string> unknown;
  const std::pair<std::string, std::string>* frames = nullptr;
  for (const auto& parameter : parameters) {
    const auto& [name, value] = parameter;
    bool known = name == "clock" || name == "frames" || !recorder_option(name).empty();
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
  if (!unknown.empty()) {
    *error = "unknown parameter '" + unknown.front() + "'";
    return false;
  }
  if (!record::parse_record_options(recorder_args, &query->options, error))
    return false;
  return !frames || record::FrameSelection::parse(frames->second, &query->options.frames, error);
}

}  // namespace web
