// Which retrace each frame of a video shows. A clip holds the pictures the run makes after one
// moment up to another: retraces FROM+1 to TO. At the VGA's own rate every retrace is a frame; at
// a monitor's rate, frame j is the retrace that monitor would be showing at the frame's time, the
// last one begun by then, so some retraces are never shown and none is shown twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "programs/frontend/run_moments.h"
#include "programs/record/video_settings.h"

namespace record {

struct VideoTimeline {
  uint64_t first_retrace = 1;  // shown by frame 0
  uint64_t retraces = 0;       // from first_retrace on
  FrameRate rate = vga_frame_rate();

  // How many frames show the clip's time: its retraces at the file's rate, rounded up.
  uint64_t frames() const;
  // The retrace frame `frame` (0 first) shows.
  uint64_t retrace_of(uint64_t frame) const;
};

// The clip from moment `from` to moment `to` (a retrace number or a state's name; the run's start
// and end when not given) of `run`, at `rate`. False with a one-line reason for a moment the run
// does not have or a clip that holds no frame.
bool clip_timeline(const std::optional<std::string>& from, const std::optional<std::string>& to,
                   FrameRate rate, const frontend::PlainRun& run, VideoTimeline* timeline,
                   std::string* error);

// Part of the frames, encoded on its own: frames [first, end).
struct VideoSegment {
  uint64_t first;
  uint64_t end;
};

// `count` segments of near-equal length one after the other, covering frames [0, frames); fewer
// when there are fewer frames than that.
std::vector<VideoSegment> split_into_segments(uint64_t frames, unsigned count);

// The segments worth encoding side by side for `frames` frames on `cores` processors: one a
// processor, each at least min_segment_frames long, at most max_segments.
constexpr unsigned max_segments = 64;
constexpr uint64_t min_segment_frames = 350;
unsigned useful_segments(uint64_t frames, unsigned cores);

// The processors this process may run on (as taskset leaves them), at least 1.
unsigned usable_cores();

}  // namespace record
