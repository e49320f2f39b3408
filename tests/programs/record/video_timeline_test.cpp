// Which retrace each frame shows, how the frames are split into segments, and the join's list:
// the sums that would lose, double or shift a frame.
#include "programs/record/video_timeline.h"

#include <gtest/gtest.h>

#include "programs/record/video_join.h"
#include "programs/record/video_settings.h"

namespace record {
namespace {

TEST(VideoTimeline, EachFrameShowsTheRetraceOnScreenAtItsTime) {
  struct Case {
    FrameRate rate;
    uint64_t retraces, frames;
    std::vector<std::pair<uint64_t, uint64_t>> shown;  // frame, retrace
  };
  const Case cases[] = {
      {vga_frame_rate(), 31720, 31720, {{0, 1}, {1, 2}, {31719, 31720}}},
      // 60 Hz: frame 6 at 0.1 s shows retrace 1 + floor(7.0086) = 8; frame 1 at 16.7 ms still 2.
      {{60, 1}, 31720, 27156, {{0, 1}, {1, 2}, {6, 8}, {7, 9}, {27155, 31720}}},
      {{50, 1}, 70, 50, {{0, 1}, {1, 2}, {49, 69}}},
      {{30, 1}, 70, 30, {{0, 1}, {1, 3}, {2, 5}, {29, 68}}},
      // A clip of one retrace at 30 Hz still gets its frame.
      {{30, 1}, 1, 1, {{0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate.numerator) + " Hz, " + std::to_string(c.retraces));
    VideoTimeline timeline{1, c.retraces, c.rate};
    EXPECT_EQ(timeline.frames(), c.frames);
    for (auto [frame, retrace] : c.shown)
      EXPECT_EQ(timeline.retrace_of(frame), retrace) << "frame " << frame;
    // Never past the clip, and never the same retrace twice.
    EXPECT_LE(timeline.retrace_of(c.frames - 1), c.retraces);
    for (uint64_t frame = 1; frame < std::min<uint64_t>(c.frames, 2000); ++frame)
      EXPECT_GT(timeline.retrace_of(frame), timeline.retrace_of(frame - 1));
  }
}

TEST(VideoTimeline, ClipsStartAfterTheirFirstMomentAndEndAtTheirLast) {
  frontend::PlainRun run{{{0, "loading"}, {1500, "stage-b"}, {4000, "quit"}}, 4000, {}};
  VideoTimeline timeline;
  std::string error;
  ASSERT_TRUE(
      clip_timeline(std::string("stage-b"), std::string("3000"), {60, 1}, run, &timeline, &error))
      << error;
  EXPECT_EQ(timeline.first_retrace, 1501u);
  EXPECT_EQ(timeline.retraces, 1500u);
  EXPECT_EQ(timeline.rate.numerator, 60u);
  ASSERT_TRUE(clip_timeline(std::nullopt, std::nullopt, vga_frame_rate(), run, &timeline, &error));
  EXPECT_EQ(timeline.first_retrace, 1u);
  EXPECT_EQ(timeline.retraces, 4000u);
}

TEST(VideoTimeline, SegmentsCoverEveryFrameOnceInOrder) {
  struct Case {
    uint64_t frames;
    unsigned count, parts;
  };
  const Case cases[] = {{31720, 15, 15}, {1000, 3, 3}, {5, 8, 5}, {0, 4, 1}, {7, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " in " + std::to_string(c.count));
    std::vector<VideoSegment> segments = split_into_segments(c.frames, c.count);
    ASSERT_EQ(segments.size(), c.parts);
    EXPECT_EQ(segments.front().first, 0u);
    EXPECT_EQ(segments.back().end, c.frames);
    for (size_t i = 1; i < segments.size(); ++i) {
      EXPECT_EQ(segments[i].first, segments[i - 1].end);
      EXPECT_GT(segments[i].end, segments[i].first);
    }
  }
  EXPECT_EQ(useful_segments(31720, 15), 15u);
  EXPECT_EQ(useful_segments(31720, 2), 2u);
  EXPECT_EQ(useful_segments(1000, 15), 2u);  // at least 350 frames each
  EXPECT_EQ(useful_segments(100, 15), 1u);
  EXPECT_EQ(useful_segments(10000000, 200), max_segments);
}

// ffmpeg sums the durations in microseconds: each must be the step between two rounded start
// times, so that the sum at every join is the join's own time rounded, never drifting.
TEST(VideoTimeline, TheJoinsListStartsEverySegmentAtItsFirstFramesTime) {
  std::vector<JoinedFile> files(40, JoinedFile{"part", 793});
  files[3].name = "it's";
  std::string list = concat_list(files, vga_frame_rate());
  EXPECT_TRUE(list.starts_with("ffconcat version 1.0\nfile 'file:part'\nduration ")) << list;
  EXPECT_NE(list.find("file 'file:it'\\''s'\n"), std::string::npos) << list;
  uint64_t sum = 0;
  uint64_t frames = 0;
  size_t at = 0;
  while ((at = list.find("duration ", at)) != std::string::npos) {
    at += 9;
    size_t point = list.find('.', at);
    sum +=
        std::stoull(list.substr(at, point - at)) * 1000000 + std::stoull(list.substr(point + 1, 6));
    frames += 793;
    // frames * 1796 / 125875 seconds, in microseconds, rounded.
    uint64_t exact = (frames * 1796 * 1000000 + 125875 / 2) / 125875;
    ASSERT_EQ(sum, exact) << "after " << frames << " frames";
  }
  EXPECT_EQ(frames, 40u * 793);
}

}  // namespace
}  // namespace record
