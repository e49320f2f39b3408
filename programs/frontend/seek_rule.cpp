// The seek rule over the plain run's map.
#include "programs/frontend/seek_rule.h"

#include <algorithm>

#include "programs/frontend/moment_time.h"

namespace frontend {
namespace {

// The last retrace a seek may land on without ending the demo.
uint64_t last_seekable(const PlainRun& run) {
  // The guard keeps an empty run from wrapping 0 - 1 to the largest uint64_t.
  return run.last_retrace > 0 ? run.last_retrace - 1 : 0;
}

// Only the upper end is limited here; for a step back, the stop at retrace 0 rests with
// retrace_after_seconds.
uint64_t by_seconds(uint64_t frame, int64_t seconds, const PlainRun& run) {
  return std::min(retrace_after_seconds(frame, seconds), last_seekable(run));
}

// Relies on the chapters being in order: the first one strictly later is the nearest, and a
// chapter's own first retrace leads on to the one after it.
std::optional<uint64_t> next_chapter(uint64_t frame, const PlainRun& run) {
  for (const Chapter& chapter : run.chapters) {
    if (chapter.frame > frame)
      return chapter.frame;
  }
  return std::nullopt;
}

// With chapters at 100 and 500, retrace 570 goes to 500, 569 to 100, and 50 forward to 100, since
// chapter_at gives the first chapter there.
std::optional<uint64_t> previous_chapter(uint64_t frame, const PlainRun& run) {
  const Chapter* under_way = run.chapter_at(frame);
  if (!under_way)
    return std::nullopt;
  if (frame < under_way->frame)  // before the first chapter's picture
    return under_way->frame;
  if (frame >= under_way->frame + chapter_grace || under_way == &run.chapters.front())
    return under_way->frame;
  // chapter_at points into run.chapters, so the element before is the earlier chapter; the front()
  // test above keeps this from stepping off the start.
  return (under_way - 1)->frame;
}

}  // namespace

std::optional<uint64_t> seek_target(const ActionName& action, uint64_t frame, const PlainRun& run) {
  // A position past the plain run's end, as in a scroller that ran on, counts as the last retrace,
  // so one step back gives last_retrace - 1.
  frame = std::min(frame, run.last_retrace);
  switch (action.kind) {
    case PlayerAction::back_5s:
      return by_seconds(frame, -5, run);
    case PlayerAction::on_5s:
      return by_seconds(frame, 5, run);
    case PlayerAction::back_10s:
      return by_seconds(frame, -10, run);
    case PlayerAction::on_10s:
      return by_seconds(frame, 10, run);
    case PlayerAction::back_1min:
      return by_seconds(frame, -60, run);
    case PlayerAction::on_1min:
      return by_seconds(frame, 60, run);
    case PlayerAction::retrace_back:
      return frame > 0 ? std::optional(frame - 1) : std::nullopt;
    case PlayerAction::retrace_on:
      return frame < run.last_retrace ? std::optional(frame + 1) : std::nullopt;
    case PlayerAction::chapter_previous:
      return previous_chapter(frame, run);
    case PlayerAction::chapter_next:
      return next_chapter(frame, run);
    case PlayerAction::start:
      return 0;
    case PlayerAction::end:
      return run.last_retrace;
    case PlayerAction::tenth:
      // Multiplying before dividing keeps the remainder: tenth 3 of 1005 retraces is 301, not 300.
      return std::min(run.last_retrace * action.tenth / 10, last_seekable(run));
    default:
      return std::nullopt;
  }
}

}  // namespace frontend
