// What the page's address asks for: the demo played on the page clock, from the start or from a
// moment of the plain run (a retrace, a time or a state's name, as the recorder's trace names
// them), or from a time as video sites give it, with the picture's look:
//   index.html?start=MOMENT&paused   index.html?t=4:31&paused&look=crt
// or a check run on the virtual clock that reports frames as the recorder would dump them:
//   index.html?clock=virtual&frames=LIST&key=FRAME:NAME&max-frames=N
// LIST, FRAME:NAME (repeatable) and N mean what the recorder's --frames, --key and --max-frames
// do, the recorder's automatic Escape included.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "programs/frontend/run_plan.h"

namespace web {

using QueryParameters = std::vector<std::pair<std::string, std::string>>;

// The bytes an address's parameters may hold in all, names and values. Every frame of the run
// listed one by one takes less than this; beyond it the page refuses the address rather than
// hold it.
constexpr size_t max_query_bytes = 256 * 1024;

struct PageQuery {
  bool virtual_clock = false;
  // The moment a played page starts at, as the address gives it (resolved against the plain run).
  std::optional<std::string> start;
  // The time a played page starts at (t=: 4:31, 271s, 4m31s, 271, 271.5), resolved alike.
  std::optional<std::string> time;
  bool paused = false;  // the played page opens paused at its start
  std::string look;     // "sharp", "crt", or "" when the address does not say
  // The keys, the frame list and the frame limit, read as the recorder reads them.
  frontend::RunPlan options;
};

// The address's parameters as the page hands them over, each cut to what is left of
// max_query_bytes (and a byte more, so that an over-long one is seen as such).
class QueryCollector {
 public:
  // Room left for the next parameter's name and value together.
  size_t room() const;
  // Keeps one parameter; false once the address is over-long (the rest can be left out).
  bool add(std::string name, std::string value);
  const QueryParameters& parameters() const { return parameters_; }
  // The first parameter that did not fit, if one did not.
  const std::optional<std::string>& over_long() const { return over_long_; }

 private:
  QueryParameters parameters_;
  size_t bytes_ = 0;
  std::optional<std::string> over_long_;
};

// Reads the decoded name-value pairs of the address, in order. A played page passes over names
// it does not know (a shared link may carry some); a check run refuses them. On a bad address
// (a NUL byte in a parameter, too long, a bad value) returns false with a one-line reason.
bool parse_page_query(const QueryParameters& parameters, PageQuery* query, std::string* error);
bool parse_page_query(const QueryCollector& address, PageQuery* query, std::string* error);

}  // namespace web
