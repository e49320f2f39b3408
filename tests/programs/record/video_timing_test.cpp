// Which retraces a video shows: segments joined without a frame lost, doubled or changed, the
// rates of monitors, and clips between moments of the run. Skipped without ffmpeg.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "programs/record/frame_dump.h"
#include "tests/programs/record/video_files.h"
#include "tests/support/program_run.h"

namespace {

using program_run::ProgramResult;
using program_run::read_file;
using namespace video_files;

using VideoTiming = VideoTest;

// Each pixel takes three bytes once decoded, so frame n of a decoded video starts at byte n *
// rgb_frame.
constexpr size_t rgb_frame = screen_bytes * 3;

// Takes the run's own retrace number, not the clip's frame index, and turns the raw dump into the
// RGB layout that the decoded videos are compared in. The retrace must be among those dumped into
// the folder. Callers in a clip therefore pass clip_from + 1 + frame.
std::string dumped_rgb(const std::filesystem::path& frames, uint64_t retrace) {
  return dump_as_rgb(read_file(frames / record::frame_file_name(retrace, ".raw")));
}

// Retraces 1501-1900: the jumping scroller moves every frame, so a frame lost or doubled at a join
// shows. Four segments, joined after frames 100, 200 and 300.
constexpr uint64_t clip_from = 1500;
// The starting moment itself is left out and the last one is included, so 1500 to 1900 gives 400
// frames, and frame 0 is retrace 1501.
constexpr uint64_t clip_frames = 400;
// 400 frames over four segments make 100 each. A join of 100 lies between frames 99 and 100,
// counted from 0. These numbers must change together with clip_frames and the segment count in
// clip_args().
constexpr uint64_t joins[] = {100, 200, 300};

// The limit of 2000 retraces lies past the clip's end at 1900, so the clip is complete although
// the run is stopped early. That stop is why the tests using these arguments expect exit code 3.
std::vector<std::string> clip_args(const std::filesystem::path& video) {
  return {"--video",          video.string(),
          "--video-from",     std::to_string(clip_from),
          "--video-to",       std::to_string(clip_from + clip_frames),
          "--video-segments", "4",
          "--max-frames",     "2000"};
}

// Makes the reference pictures in a run of their own, without a video, so that the comparison does
// not depend on the code that splits and joins. The dumps are named by retrace, 1501 to 1900.
std::filesystem::path dump_clip(const std::filesystem::path& folder) {
  std::filesystem::path frames = folder / "frames";
  ProgramResult result =
      run_recorder({"--max-frames", "2000", "--dump", frames.string(), "--frames",
                    std::to_string(clip_from + 1) + "-" + std::to_string(clip_from + clip_frames),
                    "--format", "raw"});
  // This has to be an EXPECT: the ASSERT macros return without a value, which does not compile in
  // a function that returns a path.
  EXPECT_EQ(result.exit_code, 3) << result.err;
  return frames;
}

// Decodes the joined file and compares bytes, since a lossless video has to give back the very
// colours of the dump. Both containers go through the same join checks.
TEST_F(VideoTiming, LosslessSegmentsJoinIntoTheRecordersFramesExactly) {
  std::filesystem::path frames = dump_clip(folder.path());
  for (const char* name : {"joined.avi", "joined.mkv"}) {
    SCOPED_TRACE(name);
    std::filesystem::path video = folder.path() / name;
    ProgramResult result = run_recorder(clip_args(video));
    ASSERT_EQ(result.exit_code, 3) << result.err;
    EXPECT_EQ(probe(video)["nb_read_frames"], std::to_string(clip_frames));
    std::string decoded = decode(video, folder.path() / "decoded.rgb");
    // The comparisons below index by frame, and compare() throws when its start lies past the end
    // of the string, so a short video has to stop here.
    ASSERT_EQ(decoded.size(), clip_frames * rgb_frame);
    for (uint64_t join : joins) {
      // Three frames on each side: for the join at 100 these are frames 97 to 102, retraces 1598
      // to 1603. A lost or doubled frame at the join shifts those after it.
      for (uint64_t frame = join - 3; frame < join + 3; ++frame) {
        EXPECT_EQ(decoded.compare(frame * rgb_frame, rgb_frame,
                                  dumped_rgb(frames, clip_from + 1 + frame)),
                  0)
            << "frame " << frame << " next to the join after frame " << join;
      }
    }
    // The ends of the clip are far from the joins, so they are compared separately: frame 0 with
    // retrace 1501 and frame 399 with retrace 1900.
    EXPECT_EQ(decoded.compare(0, rgb_frame, dumped_rgb(frames, clip_from + 1)), 0);
    EXPECT_EQ(decoded.compare((clip_frames - 1) * rgb_frame, rgb_frame,
                              dumped_rgb(frames, clip_from + clip_frames)),
              0);
  }
}

// Average absolute difference per byte, 0 for equal pictures. The bytes go through uint8_t because
// char may be signed: 255 would then read as -1 and seem close to 0. The second picture must be at
// least as long as the first, and the first must not be empty, or the division gives NaN.
double mean_difference(std::string_view a, std::string_view b) {
  double total = 0;
  for (size_t i = 0; i < a.size(); ++i)
    total += std::abs(static_cast<int>(static_cast<uint8_t>(a[i])) -
                      static_cast<int>(static_cast<uint8_t>(b[i])));
  return total / static_cast<double>(a.size());
}

// H.264 frames are not exact, but each frame near a join is nearer its own retrace than either
// neighbour, and the times go on in whole frames of the VGA's rate across every join.
TEST_F(VideoTiming, Mp4SegmentsJoinWithoutAFrameLostOrDoubled) {
  std::filesystem::path frames = dump_clip(folder.path());
  std::filesystem::path video = folder.path() / "joined.mp4";
  std::vector<std::string> args = clip_args(video);
  // The native size keeps the decoded frames at the size of the dumps, which mean_difference() and
  // the offsets by rgb_frame rely on.
  args.insert(args.end(), {"--video-size", "native"});
  ProgramResult result = run_recorder(args);
  ASSERT_EQ(result.exit_code, 3) << result.err;
  std::map<std::string, std::string> stream = probe(video);
  EXPECT_EQ(stream["nb_read_frames"], std::to_string(clip_frames));
  EXPECT_EQ(stream["avg_frame_rate"], "125875/1796");
  std::vector<int64_t> times = packet_times(video);
  // H.264 packets can be stored in decoding order, which may differ from the order of display, so
  // the times are sorted before their steps are measured.
  std::sort(times.begin(), times.end());
  ASSERT_EQ(times.size(), clip_frames);
  // One frame lasts 1796 / 125875 s, so in units of 1/125875 s each step is 1796. A gap or overlap
  // at a join would give another step even with the right number of frames.
  for (size_t i = 1; i < times.size(); ++i)
    ASSERT_EQ(times[i] - times[i - 1], 1796) << "after frame " << i - 1;
  std::string decoded = decode(video, folder.path() / "decoded.rgb");
  ASSERT_EQ(decoded.size(), clip_frames * rgb_frame);
  for (uint64_t join : joins) {
    for (uint64_t frame = join - 2; frame < join + 2; ++frame) {
      std::string_view shown = std::string_view(decoded).substr(frame * rgb_frame, rgb_frame);
      double own = mean_difference(shown, dumped_rgb(frames, clip_from + 1 + frame));
      // The neighbours come from the dump, not from the video. Around the joins they run from
      // frame 97 to frame 302, well inside the dumped clip.
      for (uint64_t neighbour : {frame - 1, frame + 1}) {
        EXPECT_LT(own, mean_difference(shown, dumped_rgb(frames, clip_from + 1 + neighbour)))
            << "frame " << frame << " looks like frame " << neighbour;
      }
    }
  }
}

// At a monitor's rate, frame j shows the retrace begun last by j / rate seconds into the clip:
// 140 retraces (1.998 s) make 120 frames at 60 Hz, 100 at 50 and 60 at 30.
TEST_F(VideoTiming, MonitorRatesShowTheRetraceOnScreenAtEachFramesTime) {
  std::filesystem::path frames = folder.path() / "frames";
  // This run stops at retrace 1640 and so ends with 3. The video runs below set no limit and end
  // with 0.
  ASSERT_EQ(run_recorder({"--max-frames", "1640", "--dump", frames.string(), "--frames",
                          "1501-1640", "--format", "raw"})
                .exit_code,
            3);
  struct Case {
    const char* rate;
    uint64_t frames;
  };
  // A frame that has begun counts whole: 140 * 1796 / 125875 * 50 is 99.88, which makes 100
  // frames.
  const Case cases[] = {{"60", 120}, {"50", 100}, {"30", 60}, {"native", 140}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    std::filesystem::path video = folder.path() / (std::string(c.rate) + ".avi");
    ProgramResult result =
        run_recorder({"--video", video.string(), "--video-rate", c.rate, "--video-from", "1500",
                      "--video-to", "1640", "--video-segments", "2"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    std::map<std::string, std::string> stream = probe(video);
    EXPECT_EQ(stream["nb_read_frames"], std::to_string(c.frames));
    // Zero marks the native rate, where each frame is one retrace and no conversion is needed.
    uint64_t hertz = std::string(c.rate) == "native" ? 0 : std::stoull(c.rate);
    EXPECT_EQ(stream["r_frame_rate"], hertz ? std::to_string(hertz) + "/1" : "125875/1796");
    std::string decoded = decode(video, folder.path() / "decoded.rgb");
    ASSERT_EQ(decoded.size(), c.frames * rgb_frame);
    // The whole clip is compared, as a wrong rounding could show at any frame. The integer
    // division rounds down: at 60 Hz frame 6 gives 7.0086, so retrace 1508, and the last frame,
    // 119, gives 139.004, so retrace 1640, the last one dumped.
    for (uint64_t frame = 0; frame < c.frames; ++frame) {
      // Retrace n begins at n * 1796 / 125875 s; frame j's time is j / hertz s after retrace 1501.
      uint64_t retrace = 1501 + (hertz ? frame * 125875 / (1796 * hertz) : frame);
      ASSERT_EQ(decoded.compare(frame * rgb_frame, rgb_frame, dumped_rgb(frames, retrace)), 0)
          << "frame " << frame << " is not retrace " << retrace;
    }
  }
}

// A clip between two states holds that scene's pictures, from its first to its last; the trace
// and the dumps of the same run keep the run's own frame numbers.
TEST_F(VideoTiming, AClipByStateNamesHoldsTheSceneWithTheRunsFrameNumbers) {
  std::filesystem::path trace = folder.path() / "trace.txt";
  std::filesystem::path plain_trace = folder.path() / "plain.txt";
  // A run without video supplies both the frame numbers of the two states and the trace that the
  // video run must reproduce.
  ASSERT_EQ(run_recorder({"--trace", plain_trace.string()}).exit_code, 0);
  uint64_t television = traced_frame_of(plain_trace, "television");
  uint64_t fade = traced_frame_of(plain_trace, "television-fade");
  // At least two frames are needed for the first and last to differ. It also keeps the unsigned
  // subtraction below from wrapping.
  ASSERT_GT(fade, television + 1);
  std::filesystem::path frames = folder.path() / "frames";
  std::filesystem::path video = folder.path() / "television.avi";
  ProgramResult result = run_recorder(
      {"--video", video.string(), "--video-from", "television", "--video-to", "television-fade",
       "--trace", trace.string(), "--dump", frames.string(), "--frames",
       std::to_string(television + 1) + "," + std::to_string(fade), "--format", "raw"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_file(trace), read_file(plain_trace));
  uint64_t count = fade - television;
  EXPECT_EQ(probe(video)["nb_read_frames"], std::to_string(count));
  // The two frames come back one after the other in a single string, so the last picture of the
  // clip starts at rgb_frame.
  std::string ends = decode_frames(video, folder.path() / "ends.rgb", {0, count - 1});
  ASSERT_EQ(ends.size(), 2 * rgb_frame);
  EXPECT_EQ(ends.compare(0, rgb_frame, dumped_rgb(frames, television + 1)), 0);
  EXPECT_EQ(ends.compare(rgb_frame, rgb_frame, dumped_rgb(frames, fade)), 0);
}

// A refusal gives exit code 2 and one line of error that names the reason.
TEST_F(VideoTiming, ClipsThatHoldNoFrameOrNameNoMomentAreRefused) {
  struct Case {
    std::vector<std::string> moments;
    const char* reason;
  };
  // The second case is empty because the starting moment is not part of the clip: from 700 to 700
  // leaves nothing.
  const Case cases[] = {
      {{"--video-from", "television", "--video-to", "stage-b"}, "holds no frame"},
      {{"--video-from", "700", "--video-to", "700"}, "holds no frame"},
      {{"--video-from", "telly"}, "--video-from: unknown moment 'telly'"},
      {{"--video-to", "99999999"}, "--video-to: moment '99999999' is past the run's end"},
      {{"--video-to", "9:00"}, "--video-to: moment '9:00' is past the run's end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    std::filesystem::path video = folder.path() / "clip.avi";
    std::vector<std::string> args = {"--video", video.string()};
    args.insert(args.end(), c.moments.begin(), c.moments.end());
    ProgramResult result = run_recorder(args);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(program_run::split_lines(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    // A refused clip leaves neither a video nor a temporary file. The cases share the folder, so a
    // leftover from one would also fail those after it.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  }
}

}  // namespace
