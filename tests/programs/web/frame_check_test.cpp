// A check run hands over exactly what the recorder dumps and traces, for the same options.
#include "programs/web/frame_check.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "programs/frontend/demo_run.h"
#include "programs/record/recording.h"
#include "run/demo.h"
#include "tests/support/machine_test.h"
#include "tests/support/program_run.h"

namespace web {
namespace {

using program_run::read_file;
using program_run::TemporaryFolder;
using Frames = std::map<uint64_t, std::vector<uint8_t>>;

// A parse error is reported as a test failure, but the options are still returned and the test
// goes on with them.
record::RecordOptions options_for(std::vector<std::string> args) {
  record::RecordOptions options;
  std::string error;
  EXPECT_TRUE(record::parse_record_options(args, &options, &error)) << error;
  return options;
}

// Options with a frame list but nowhere to dump: what a check run is given.
record::RecordOptions check_options(const std::string& frames, std::vector<std::string> args) {
  // The frame list is parsed on its own and put into the options after the other arguments, so
  // those pass through the parser without a frame list.
  record::RecordOptions options = options_for(args);
  std::string error;
  EXPECT_TRUE(record::FrameSelection::parse(frames, &options.frames, &error)) << error;
  return options;
}

// Both helpers below fill this same form, so their runs can be compared field by field. The frames
// are keyed by retrace number in rising order.
struct CheckResult {
  int exit_code;
  Frames frames;
  std::string trace;  // as the recorder writes it
};

// Runs the demo with a FrameCheck attached and gathers what it hands over. The check is attached
// before the run so that it sees the first retrace, and finished before the result is returned,
// because the last frame is known only once the run has ended.
CheckResult check(const record::RecordOptions& options, const std::filesystem::path& pictures) {
  start_records();
  CheckResult result;
  host::VirtualClock clock;
  host::VirtualPc pc(clock, pictures, stdout, stderr);
  CheckSinks sinks;
  sinks.frame = [&result](uint64_t frame, const uint8_t* raw, size_t size) {
    // Checked before the assignment, which would silently replace an earlier copy of the same
    // frame.
    EXPECT_FALSE(result.frames.contains(frame)) << "frame " << frame << " handed over twice";
    result.frames[frame].assign(raw, raw + size);
  };
  // Builds the lines as the recorder's trace file has them, number, space, state and newline,
  // because the two are compared as whole strings.
  sinks.state = [&result](uint64_t frame, const char* state) {
    result.trace += std::to_string(frame) + " " + state + "\n";
  };
  FrameCheck frames(options, pc, sinks);
  frames.attach();
  result.exit_code = frontend::run_demo(pc, "velmarin");
  frames.finish();
  return result;
}

// The same run through the recorder, read back from its files. The options must name a dump folder
// and a trace file, as both are dereferenced here. The outputs are opened before the run, and
// finish() comes before the files are read.
CheckResult record_run(const record::RecordOptions& options,
                       const std::filesystem::path& pictures) {
  start_records();
  CheckResult result;
  host::VirtualClock clock;
  host::VirtualPc pc(clock, pictures, stdout, stderr);
  record::Recording recording(options, pc);
  record::RecordFailure failure;
  EXPECT_TRUE(recording.open_outputs(&failure)) << failure.message;
  recording.attach();
  result.exit_code = frontend::run_demo(pc, "velmarin-record");
  EXPECT_TRUE(recording.finish(&failure)) << failure.message;
  for (const auto& entry : std::filesystem::directory_iterator(*options.dump_directory)) {
    std::string name = entry.path().stem().string();  // frame-NNNNNN
    std::string bytes = read_file(entry.path());
    // Skips the six characters of "frame-" and reads the rest as a decimal number, so leading
    // zeros do not matter: frame-001500 gives 1500.
    result.frames[std::stoull(name.substr(6))].assign(bytes.begin(), bytes.end());
  }
  result.trace = read_file(*options.trace_file);
  return result;
}

TEST(FrameCheck, HandsOverTheRecordersFramesAndTrace) {
  struct Case {
    std::vector<std::string> args;
  };
  const Case cases[] = {
      // Every scene, the automatic Escape in the ball scroller and the last frame.
      {{"--frames", "1,1500-1501,17731,25663,26221,29000,last"}},
      // Keys of one's own: a space that changes nothing, then Escape in the scroller.
      {{"--frames", "every:400,last", "--key", "10:space", "--key", "2000:esc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    TemporaryFolder folder;
    std::vector<std::string> args = c.args;
    // record_run() needs both outputs, and the raw format makes the dumped files comparable with
    // the bytes the check hands over.
    args.insert(args.end(), {"--dump", (folder.path() / "frames").string(), "--format", "raw",
                             "--trace", (folder.path() / "trace").string()});
    record::RecordOptions options = options_for(args);
    CheckResult recorded = record_run(options, VELMARIN_RUNTIME_DIR);
    CheckResult checked = check(options, VELMARIN_RUNTIME_DIR);
    EXPECT_EQ(checked.exit_code, recorded.exit_code);
    EXPECT_EQ(checked.trace, recorded.trace);
    // With equal counts, finding every recorded frame among the checked ones proves that both sets
    // are the same, so an extra frame fails here.
    ASSERT_EQ(checked.frames.size(), recorded.frames.size());
    for (const auto& [frame, bytes] : recorded.frames) {
      ASSERT_TRUE(checked.frames.contains(frame)) << "frame " << frame;
      EXPECT_EQ(checked.frames[frame].size(), raw_frame_bytes);
      // Compared inside EXPECT_TRUE so that a failure names the frame instead of printing the
      // contents of both vectors.
      EXPECT_TRUE(checked.frames[frame] == bytes) << "frame " << frame << " differs";
    }
  }
}

// With every frame asked for, a limit of 40 must hand over 40 different frames, the highest being
// 40: the retrace at the limit is still included.
TEST(FrameCheck, StopsAtTheFrameLimit) {
  record::RecordOptions options = check_options("all", {"--max-frames", "40"});
  testing::internal::CaptureStderr();
  CheckResult checked = check(options, VELMARIN_RUNTIME_DIR);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(checked.exit_code, frontend::exit_frame_limit);
  EXPECT_EQ(err, "velmarin: stopped at the frame limit of 40 retraces\n");
  EXPECT_EQ(checked.frames.size(), 40u);
  EXPECT_EQ(checked.frames.rbegin()->first, 40u);
}

// Frames asked for that the run never reached are named as the recorder names them.
TEST(FrameCheck, NamesTheFramesTheRunNeverReached) {
  struct Case {
    std::string frames;
    std::vector<std::string> args;
    std::string remark;
  };
  // The remark starts at the first retrace the run did not reach, not at the start of the range
  // asked for: 1-30 with a limit of 20 names 21-30. A single missing frame is still written as a
  // range. "last", "all" and "every" leave no remark, as they fit a run of any length.
  const Case cases[] = {
      {"5,99999999",
       {},
       "the run ended after 31720 retraces; frames 31721-99999999 asked for were not written"},
      {"5,31721",
       {},
       "the run ended after 31720 retraces; frames 31721-31721 asked for were not written"},
      {"5,31720,last", {}, ""},
      {"every:1000,all", {}, ""},
      {"1-30",
       {"--max-frames", "20"},
       "the run ended after 20 retraces; frames 21-30 asked for were not written"},
      {"1-30",
       {"--max-frames", "1"},
       "the run ended after 1 retrace; frames 2-30 asked for were not written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    record::RecordOptions options = check_options(c.frames, c.args);
    start_records();
    host::VirtualClock clock;
    // The machine's own output goes to a temporary file, which is removed when it is closed.
    std::FILE* nowhere = std::tmpfile();
    host::VirtualPc pc(clock, VELMARIN_RUNTIME_DIR, nowhere, nowhere);
    CheckSinks sinks;
    // The remark is all that this test looks at, so both sinks drop what they are given.
    sinks.frame = [](uint64_t, const uint8_t*, size_t) {};
    sinks.state = [](uint64_t, const char*) {};
    FrameCheck frames(options, pc, sinks);
    frames.attach();
    // Captured to keep messages such as the one about the frame limit out of the test's output;
    // the text is not used.
    testing::internal::CaptureStderr();
    frontend::run_demo(pc, "velmarin");
    testing::internal::GetCapturedStderr();
    frames.finish();
    EXPECT_EQ(frames.remark(), c.remark);
    std::fclose(nowhere);
  }
}

// The last frame goes once, whether or not the list names it as well.
TEST(FrameCheck, HandsOverTheLastFrameOnce) {
  struct Case {
    uint64_t retraces;
    std::vector<uint64_t> frames;
  };
  // After three retraces, 3 is both listed and last and goes once. After four, 3 goes as listed
  // and 4 as last. After two, the listed 3 is never reached and 2 goes as last.
  const Case cases[] = {{3, {3}}, {4, {3, 4}}, {2, {2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.retraces);
    host::VirtualClock clock;
    host::VirtualPc pc(clock, ".", stdout, stderr);
    record::RecordOptions options = check_options("3,last", {});
    std::vector<uint64_t> handed;
    CheckSinks sinks;
    sinks.frame = [&handed](uint64_t frame, const uint8_t*, size_t) { handed.push_back(frame); };
    FrameCheck frames(options, pc, sinks);
    frames.attach();
    // The retrace hook is called directly instead of running the demo, which lets the test choose
    // the exact length of the run. Retraces count from 1.
    for (uint64_t frame = 1; frame <= c.retraces; ++frame)
      pc.hooks.retrace_started(frame);
    // The handed list is compared only after this call, since the check cannot know before it
    // which frame is the last.
    frames.finish();
    EXPECT_EQ(handed, c.frames);
  }
}

}  // namespace
}  // namespace web
