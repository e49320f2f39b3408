// Chapters from the states a run entered and the writer pages it showed.
#include "programs/frontend/chapters.h"

#include <algorithm>
#include <cstring>

#include "programs/frontend/run_moments.h"
#include "programs/frontend/run_states.h"

namespace frontend {
namespace {

// The states that open a chapter, and its title; the others (the start-up, the fades, the way
// out) belong to the chapter before them. The writer's own state is its page after stage B's.
struct StateChapter {
  const char* state;
  const char* title;
};
constexpr StateChapter state_chapters[] = {
    {state::stage_a, "The logo"},
    {state::stage_b, "The scroller"},
    {state::curtain_erase, "The curtain"},
    {state::television, "The television"},
    {state::writer, nullptr},
    {state::slide_in, "The slide-in"},
    {state::ball_scroller, "The ball scroller"},
};

std::string writer_page_title(size_t page) {
  return "Writer: page " + std::to_string(page);
}

}  // namespace

void WriterPageFinder::line_opened(uint64_t frame) {
  if (seen_) {
    uint64_t gap = frame - last_opening_;
    if (gap > 1 && last_gap_ == 1)
      pages_.push_back(frame - 1);
    else if (gap == 1 && last_gap_ > 1 && !pages_.empty())
      resumes_.push_back(frame);
    last_gap_ = gap;
  }
  seen_ = true;
  last_opening_ = frame;
}

std::vector<Chapter> make_chapters(const std::vector<StateEntry>& states, const RunFacts& facts) {
  std::vector<Chapter> chapters;
  for (size_t i = 0; i < states.size(); ++i) {
    const StateEntry& entry = states[i];
    for (const StateChapter& known : state_chapters) {
      if (entry.state != known.state)
        continue;
      uint64_t frame = i < facts.first_pictures.size() ? facts.first_pictures[i] : entry.frame;
      std::string title =
          known.title ? known.title : writer_page_title(facts.writer_pages.size() + 1);
      chapters.push_back({frame, title});
    }
    if (entry.state != state::stage_b)
      continue;
    for (size_t page = 0; page < facts.writer_pages.size(); ++page) {
      chapters.push_back({facts.writer_pages[page], writer_page_title(page + 1)});
      if (page < facts.scroller_resumes.size())
        chapters.push_back(
            {facts.scroller_resumes[page], "The scroller, after page " + std::to_string(page + 1)});
    }
  }
  std::stable_sort(chapters.begin(), chapters.end(),
                   [](const Chapter& a, const Chapter& b) { return a.frame < b.frame; });
  // Two openings in one retrace are one chapter: the later named.
  std::vector<Chapter> distinct;
  for (Chapter& chapter : chapters) {
    if (!distinct.empty() && distinct.back().frame == chapter.frame)
      distinct.back() = std::move(chapter);
    else
      distinct.push_back(std::move(chapter));
  }
  return distinct;
}

}  // namespace frontend
