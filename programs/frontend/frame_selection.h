// Which retraces the recorder dumps: the --frames list (numbers, ranges A-B, every:K, all, last).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

class FrameSelection {
 public:
  // Parses a comma list such as "1,10-20,every:70,last". Frames count from 1. On a bad list,
  // returns false and says why in `error`.
  static bool parse(const std::string& list, FrameSelection* selection, std::string* error);

  // Whether retrace `frame` is dumped as it begins ("last" is not decided here).
  bool includes(uint64_t frame) const;
  // Whether the last retrace the run reaches is dumped at the end.
  bool wants_last() const { return last_; }
  // The highest frame named by a number or a range (0 when there is none): frames past the run's
  // end cannot be written.
  uint64_t last_named() const;
  // What a run that ended after `last_frame` retraces says of the frames named past it: one
  // sentence, or empty when there are none (or the run reached no retrace). `how` says how it
  // came to end there ("the recorder stopped" when the recorder ended it before the demo did).
  std::string frames_past_the_end(uint64_t last_frame, const char* how = "the run ended") const;
  bool empty() const { return !all_ && !last_ && ranges_.empty() && periods_.empty(); }

 private:
  // Adds one item of the comma list.
  bool add_item(std::string_view item, std::string* error);

  struct Range {
    uint64_t first;
    uint64_t last;
  };
  std::vector<Range> ranges_;
  std::vector<uint64_t> periods_;
  bool all_ = false;
  bool last_ = false;
};

}  // namespace frontend
