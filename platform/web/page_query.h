// What the page's address asks for: the demo played on the page clock, or a check run on the
// virtual clock that reports frames as the recorder would dump them:
//   index.html?clock=virtual&frames=LIST&key=FRAME:NAME&max-frames=N
// LIST, FRAME:NAME (repeatable) and N mean what the recorder's --frames, --key and --max-frames
// do, the recorder's automatic Escape included.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/record/record_options.h"

namespace web {

using QueryParameters = std::vector<std::pair<std::string, std::string>>;

struct PageQuery {
  bool virtual_clock = false;
  // The keys, the frame list and the frame limit, as the recorder holds them.
  record::RecordOptions options;
};

// Reads the decoded name-value pairs of the address, in order. A played page passes over names
// it does not know (a shared link may carry some); a check run refuses them. On a bad address
// returns false with a one-line reason.
bool parse_page_query(const QueryParameters& parameters, PageQuery* query, std::string* error);

}  // namespace web
