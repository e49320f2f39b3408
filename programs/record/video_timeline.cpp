// All in whole numbers: frame j's time is j / rate seconds after the clip's first retrace began,
// and retrace n begins n / vga_rate seconds in, so frame j shows retrace
// first + floor(j * vga_rate / rate).
#include "programs/record/video_timeline.h"

#include <sched.h>

#include <algorithm>

namespace record {

uint64_t VideoTimeline::frames() const {
  FrameRate vga = vga_frame_rate();
  // retraces / vga_rate seconds, times rate frames a second.
  unsigned __int128 top =
      static_cast<unsigned __int128>(retraces) * vga.denominator * rate.numerator;
  // Adding bottom - 1 before dividing rounds up, so a partly filled last frame counts; no retraces
  // give 0 frames.
  unsigned __int128 bottom = static_cast<unsigned __int128>(vga.numerator) * rate.denominator;
  return static_cast<uint64_t>((top + bottom - 1) / bottom);
}

uint64_t VideoTimeline::retrace_of(uint64_t frame) const {
  FrameRate vga = vga_frame_rate();
  unsigned __int128 top = static_cast<unsigned __int128>(frame) * vga.numerator * rate.denominator;
  // Rounding down here pairs with rounding up in frames(): any frame below frames() lands inside
  // the clip's retraces.
  unsigned __int128 bottom = static_cast<unsigned __int128>(vga.denominator) * rate.numerator;
  return first_retrace + static_cast<uint64_t>(top / bottom);
}

namespace {

// A run cut short by --max-frames ends at the limit, not at its own end: a moment past it is past
// the frame limit, which the reason must say, or the user looks for the wrong cause.
std::string past_what(const std::string& reason, const frontend::PlainRun& run) {
  const std::string phrase = "the run's end";
  size_t at = reason.find(phrase);
  if (run.states.empty() || run.states.back().state == "quit" || at == std::string::npos)
    return reason;
  return reason.substr(0, at) + "the frame limit (--max-frames " +
         std::to_string(run.last_retrace) + ")";
}

}  // namespace

bool clip_timeline(const std::optional<std::string>& from, const std::optional<std::string>& to,
                   FrameRate rate, const frontend::PlainRun& run, VideoTimeline* timeline,
                   std::string* error) {
  uint64_t start = 0;
  uint64_t end = run.last_retrace;
  if (from && !frontend::resolve_moment(*from, run, &start, error)) {
    *error = "--video-from: " + past_what(*error, run);
    return false;
  }
  if (to && !frontend::resolve_moment(*to, run, &end, error)) {
    *error = "--video-to: " + past_what(*error, run);
    return false;
  }
  if ((from || to) && end <= start) {
    *error = "the clip from " + std::string(from ? *from : "the start") + " (retrace " +
             std::to_string(start) + ") to " + (to ? *to : "the end") + " (retrace " +
             std::to_string(end) + ") holds no frame";
    return false;
  }
  timeline->first_retrace = start + 1;
  timeline->retraces = end > start ? end - start : 0;
  timeline->rate = rate;
  return true;
}

std::vector<VideoSegment> split_into_segments(uint64_t frames, unsigned count) {
  // A count of 0 becomes 1, and 0 frames give one empty segment [0, 0).
  uint64_t parts = std::clamp<uint64_t>(count, 1, std::max<uint64_t>(frames, 1));
  std::vector<VideoSegment> segments;
  // Each end is computed exactly as the next first, so no frame is lost or repeated: 10 frames in
  // 3 parts are [0, 3), [3, 6), [6, 10).
  for (uint64_t i = 0; i < parts; ++i)
    segments.push_back({frames * i / parts, frames * (i + 1) / parts});
  return segments;
}

unsigned useful_segments(uint64_t frames, unsigned cores) {
  // Dividing down keeps segments long enough: 1000 frames allow 2, not 3.
  uint64_t longest = std::max<uint64_t>(frames / min_segment_frames, 1);
  return static_cast<unsigned>(std::min<uint64_t>({cores, longest, max_segments}));
}

unsigned usable_cores() {
  cpu_set_t cores;
  // Pid 0 asks about the calling thread; on failure one core is assumed.
  if (sched_getaffinity(0, sizeof cores, &cores) != 0)
    return 1;
  return static_cast<unsigned>(std::max(CPU_COUNT(&cores), 1));
}

}  // namespace record
