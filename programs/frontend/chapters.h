// The run's chapters, with titles a viewer reads: the scenes as the run order's states give them,
// and within the scroller each page the writer types, as the run itself shows it (the writer
// opens the keyboard line every third retrace while it types, the scroller every retrace). Nothing
// here knows the scenes' timing: it all comes from a run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

struct Chapter {
  uint64_t frame;  // its first retrace that shows a picture (not all black)
  std::string title;
};

struct StateEntry;

// The writer's pages within the scroller, from the retraces at which the keyboard line opens
// there: every retrace while the scroller runs (its key window, before the wait that shows its
// frame), every third while the writer types (after the two waits that show each letter). A gap
// of more than one after gaps of one is a page whose first letter shows one retrace before the
// line opens for it; a gap of one after longer ones is the scroller going on.
class WriterPageFinder {
 public:
  // The line opened with `frame` retraces begun.
  void line_opened(uint64_t frame);
  const std::vector<uint64_t>& pages() const { return pages_; }
  const std::vector<uint64_t>& resumes() const { return resumes_; }

 private:
  std::vector<uint64_t> pages_;
  std::vector<uint64_t> resumes_;
  bool seen_ = false;
  uint64_t last_opening_ = 0;
  uint64_t last_gap_ = 0;
};

// What a run shows beside its states, as RunMapper notes it.
struct RunFacts {
  // The retrace at which each page of the writer within stage B shows its first letter, and the
  // one at which the scroller goes on after each (none after the last).
  std::vector<uint64_t> writer_pages;
  std::vector<uint64_t> scroller_resumes;
  // For each state entered, the first retrace from its entry on that shows a picture, or its
  // entry's when none did before the next state.
  std::vector<uint64_t> first_pictures;
};

// The chapters of a run that entered `states` (in order) and showed `facts`, in order of their
// retraces, each at a different one.
std::vector<Chapter> make_chapters(const std::vector<StateEntry>& states, const RunFacts& facts);

}  // namespace frontend
