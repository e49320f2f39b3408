// velmarin-record end to end: the built program on the built picture files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "files/indexed_png.h"
#include "programs/frontend/key_schedule.h"
#include "programs/record/frame_dump.h"
#include "tests/files/small_disk.h"
#include "tests/support/program_run.h"

namespace {

using program_run::ProgramResult;
using program_run::read_file;
using program_run::split_lines;
using program_run::TemporaryFolder;

const std::filesystem::path runtime_dir = VELMARIN_RUNTIME_DIR;

ProgramResult record(std::vector<std::string> args) {
  args.insert(args.begin(), VELMARIN_RECORD_PATH);
  return program_run::run_program(args, runtime_dir);
}

std::string farewell_text() {
  return program_run::host_text(VELMARIN_FAREWELL_FILE);
}

// The demo's own end: neither a failed load (1) nor one of the recorder's codes (2, 3).
void expect_ordinary_end(const ProgramResult& result) {
  EXPECT_NE(result.exit_code, 1) << result.err;
  EXPECT_NE(result.exit_code, 2) << result.err;
  EXPECT_NE(result.exit_code, 3) << result.err;
  EXPECT_EQ(result.out, farewell_text());
}

struct TraceLine {
  uint64_t frame;
  std::string state;
};

std::vector<TraceLine> read_trace(const std::filesystem::path& file) {
  std::vector<TraceLine> trace;
  for (const std::string& line : split_lines(read_file(file))) {
    std::istringstream fields(line);
    TraceLine entry;
    fields >> entry.frame >> entry.state;
    EXPECT_TRUE(fields && fields.eof()) << "bad trace line '" << line << "'";
    trace.push_back(entry);
  }
  return trace;
}

const std::vector<std::string> run_order = {
    "loading", "stage-a",  "stage-b",       "curtain-erase", "television", "television-fade",
    "writer",  "slide-in", "ball-scroller", "final-fade",    "quit"};

// Loading at frame 0 first, quit last, each state at most once and in the run order's order, the
// frames never going back.
void expect_run_order(const std::vector<TraceLine>& trace) {
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace.front().state, "loading");
  EXPECT_EQ(trace.front().frame, 0u);
  EXPECT_EQ(trace.back().state, "quit");
  auto next = run_order.begin();
  for (size_t i = 0; i < trace.size(); ++i) {
    auto found = std::find(next, run_order.end(), trace[i].state);
    ASSERT_NE(found, run_order.end()) << "state '" << trace[i].state << "' out of order";
    next = found + 1;
    if (i > 0) {
      EXPECT_GE(trace[i].frame, trace[i - 1].frame) << trace[i].state;
    }
  }
}

// The frame numbers of the files with `extension` in `folder`.
std::set<uint64_t> dumped_frames(const std::filesystem::path& folder,
                                 const std::string& extension) {
  std::set<uint64_t> frames;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("frame-") && name.ends_with(extension)) {
      frames.insert(std::stoull(name.substr(6, name.size() - 6 - extension.size())));
    }
  }
  return frames;
}

TEST(RecordRun, AMissingPictureEndsWithCode1AndOneLineNamingIt) {
  TemporaryFolder pictures;
  program_run::copy_pictures(runtime_dir, pictures.path(), 7);
  ProgramResult result = record({"--dir", pictures.path().string()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "");
  std::vector<std::string> lines = split_lines(result.err);
  ASSERT_EQ(lines.size(), 1u) << result.err;
  EXPECT_NE(lines[0].find("velmarin.007"), std::string::npos) << lines[0];
}

TEST(RecordRun, APlainRunEndsByItselfWithTheFarewellText) {
  ProgramResult result = record({});
  expect_ordinary_end(result);
  EXPECT_EQ(split_lines(result.out).size(), 18u);
  EXPECT_EQ(result.err, "");
}

// The frame each state began in; a state the run did not enter is missing.
std::map<std::string, uint64_t> state_frames(const std::vector<TraceLine>& trace) {
  std::map<std::string, uint64_t> frames;
  for (const TraceLine& line : trace)
    frames[line.state] = line.frame;
  return frames;
}

// The plain run passes every state; the later scenes last their fixed frames: the television
// 100 fade-in frames, 3 a typed character of its text (2394) and 50 for each of its 11 pictures,
// its fade-out 100, the slide-ins 4 runs of 81, the ball scroller until the recorder's Escape.
TEST(RecordRun, TraceFollowsTheRunOrder) {
  TemporaryFolder folder;
  std::filesystem::path trace = folder.path() / "trace.txt";
  expect_ordinary_end(record({"--trace", trace.string()}));
  std::vector<TraceLine> lines = read_trace(trace);
  expect_run_order(lines);
  std::map<std::string, uint64_t> frames = state_frames(lines);
  ASSERT_EQ(frames.size(), run_order.size());
  EXPECT_EQ(frames["television-fade"] - frames["television"], 100u + 3 * 2394 + 50 * 11);
  EXPECT_EQ(frames["writer"] - frames["television-fade"], 100u);
  EXPECT_EQ(frames["ball-scroller"] - frames["slide-in"], 4 * 81u);
  EXPECT_EQ(frames["final-fade"] - frames["ball-scroller"], frontend::ball_scroller_escape_delay);
  EXPECT_EQ(frames["quit"] - frames["final-fade"], 100u);
}

// Escape given on the command line replaces the recorder's own: taken by the ball scroller in the
// frame it is pressed, it ends the scroller, and the final fade still runs.
TEST(RecordRun, EscapeDuringTheBallScrollerEndsItAndTheFinalFadeRuns) {
  TemporaryFolder folder;
  std::filesystem::path plain = folder.path() / "plain.txt";
  std::filesystem::path keyed = folder.path() / "keyed.txt";
  expect_ordinary_end(record({"--trace", plain.string()}));
  uint64_t scroller = state_frames(read_trace(plain))["ball-scroller"];
  ASSERT_GT(scroller, 0u);
  std::string press = std::to_string(scroller + 100) + ":esc";
  expect_ordinary_end(record({"--key", press, "--trace", keyed.string()}));
  std::vector<TraceLine> lines = read_trace(keyed);
  expect_run_order(lines);
  std::map<std::string, uint64_t> frames = state_frames(lines);
  EXPECT_EQ(frames["ball-scroller"], scroller);
  EXPECT_EQ(frames["final-fade"], scroller + 100);
  EXPECT_EQ(frames["quit"], scroller + 200);
}

TEST(RecordRun, RawAndPngDumpsAgree) {
  TemporaryFolder folder;
  std::filesystem::path frames = folder.path() / "frames";
  std::filesystem::path trace = folder.path() / "trace.txt";
  // Escape ends the run at the first scene that polls for it, the opening or the television.
  expect_ordinary_end(record({"--key", "300:esc", "--dump", frames.string(), "--frames",
                              "1,every:100,last", "--format", "both", "--trace", trace.string()}));
  uint64_t last = read_trace(trace).back().frame;  // no retrace begins after quit
  std::set<uint64_t> expected = {1, last};
  for (uint64_t frame = 100; frame <= last; frame += 100)
    expected.insert(frame);
  EXPECT_EQ(dumped_frames(frames, ".raw"), expected);
  EXPECT_EQ(dumped_frames(frames, ".png"), expected);
  for (uint64_t frame : expected) {
    SCOPED_TRACE(frame);
    std::string raw = read_file(frames / record::frame_file_name(frame, ".raw"));
    ASSERT_EQ(raw.size(), 64768u);
    png_io::IndexedImage image;
    std::string error;
    ASSERT_TRUE(
        png_io::read_indexed_png(frames / record::frame_file_name(frame, ".png"), &image, &error))
        << error;
    ASSERT_EQ(image.pixels.size(), 64000u);
    EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), raw.begin(),
                           raw.begin() + 64000, [](uint8_t a, char b) { return a == uint8_t(b); }));
    for (size_t i = 0; i < 768; ++i) {
      uint8_t dac = static_cast<uint8_t>(raw[64000 + i]);
      ASSERT_LE(dac, 63) << "DAC value " << i;
      ASSERT_EQ(image.palette[i], png_io::dac_to_8bit(dac)) << "palette value " << i;
    }
  }
}

TEST(RecordRun, TheFrameLimitCountsInTheSingularToo) {
  ProgramResult result = record({"--max-frames", "1"});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_NE(result.err.find("frame limit of 1 retrace\n"), std::string::npos) << result.err;
}

// Frames named past the run's end cannot be written; the run says so instead of passing over them.
TEST(RecordRun, FramesAskedForPastTheEndAreNamedOnStandardError) {
  TemporaryFolder folder;
  std::filesystem::path frames = folder.path() / "frames";
  ProgramResult result = record(
      {"--max-frames", "10", "--dump", frames.string(), "--frames", "5,20-30", "--format", "raw"});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_NE(result.err.find("frames 11-30 asked for were not written"), std::string::npos)
      << result.err;
  EXPECT_EQ(dumped_frames(frames, ".raw"), std::set<uint64_t>{5});
}

TEST(RecordRun, TheFrameLimitStopsTheRunWithCode3) {
  TemporaryFolder folder;
  std::filesystem::path frames = folder.path() / "frames";
  ProgramResult result = record(
      {"--max-frames", "10", "--dump", frames.string(), "--frames", "all,last", "--format", "raw"});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("frame limit"), std::string::npos) << result.err;
  EXPECT_EQ(dumped_frames(frames, ".raw"), (std::set<uint64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Escape in the queue from the start is taken by the first poll: the jumping scroller's first
// frame, or the television typewriter's first character if the opening has no scroller to poll
// it. Either way the run quits at once, skipping the finale and its final fade.
TEST(RecordRun, EscapeEarlyEndsTheRun) {
  TemporaryFolder folder;
  std::filesystem::path early = folder.path() / "early.txt";
  expect_ordinary_end(record({"--key", "1:esc", "--trace", early.string()}));
  std::vector<TraceLine> trace = read_trace(early);
  expect_run_order(trace);
  std::map<std::string, uint64_t> frames = state_frames(trace);
  for (const char* skipped : {"television-fade", "writer", "slide-in", "final-fade"})
    EXPECT_FALSE(frames.count(skipped)) << skipped;
  if (frames.count("television")) {
    EXPECT_EQ(frames["quit"], frames["television"] + 100 + 3) << "after the first character";
  }
}

TEST(RecordRun, RecordingsAreRepeatable) {
  TemporaryFolder folder;
  for (const char* run : {"a", "b"}) {
    expect_ordinary_end(record({"--dump", (folder.path() / run).string(), "--frames",
                                "every:25,last", "--format", "raw"}));
  }
  std::set<uint64_t> frames = dumped_frames(folder.path() / "a", ".raw");
  ASSERT_EQ(frames, dumped_frames(folder.path() / "b", ".raw"));
  for (uint64_t frame : frames) {
    std::string name = record::frame_file_name(frame, ".raw");
    EXPECT_EQ(read_file(folder.path() / "a" / name), read_file(folder.path() / "b" / name)) << name;
  }
}

TEST(RecordRun, BadCommandLinesRunNothing) {
  TemporaryFolder folder;
  std::string dump = (folder.path() / "frames").string();
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--max-frames"},
      {"--max-frames", "ten"},
      {"--key", "10:nokey"},
      {"--dump", dump, "--frames", "3-1"},
      {"--dump", dump, "--frames", "all", "--format", "gif"},
      {"--dump", dump},
      {"--dir", (folder.path() / "no-such-folder").string()},
  };
  EXPECT_NE(record({"--bogus"}).err.find("try 'velmarin-record --help'"), std::string::npos);
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
    ProgramResult result = record(args);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("velmarin-record: ")) << result.err;
    EXPECT_EQ(split_lines(result.err).size(), 1u) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dump));
  }
}

TEST(RecordRun, UnwritableOutputsRunNothing) {
  TemporaryFolder folder;
  std::filesystem::path file = folder.path() / "plain-file";
  std::ofstream(file) << "x";
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"--trace", (folder.path() / "no-such-folder" / "trace.txt").string()},
       ": No such file or directory"},
      {{"--dump", (file / "frames").string(), "--frames", "all"}, ": Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    ProgramResult result = record(c.args);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("cannot write"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
  }
  EXPECT_EQ(read_file(file), "x");
}

TEST(RecordRun, HelpGoesToStandardOutput) {
  ProgramResult result = record({"--help"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(result.out.starts_with("usage: velmarin-record")) << result.out;
  EXPECT_EQ(result.err, "");
}

namespace hostile {

// Runs the recorder through the shell with `redirection` applied to it.
ProgramResult record_redirected(const std::string& redirection, std::vector<std::string> args) {
  args.insert(args.begin(),
              {"/bin/sh", "-c", "exec \"$0\" \"$@\" " + redirection, VELMARIN_RECORD_PATH});
  return program_run::run_program(args, runtime_dir);
}

// With standard output closed, the trace file would be opened as descriptor 1 and receive the
// farewell text.
TEST(RecordHostile, AClosedStandardOutputGivesTheTraceNothingOfTheFarewell) {
  TemporaryFolder folder;
  std::filesystem::path trace = folder.path() / "trace.txt";
  ProgramResult result = record_redirected(">&-", {"--trace", trace.string()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  expect_run_order(read_trace(trace));
}

TEST(RecordHostile, StandardOutputThatRefusesTheTextExitsWith5) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--help"}}) {
    SCOPED_TRACE(args.empty() ? "run" : args[0]);
    ProgramResult result = record_redirected(">/dev/full", args);
    EXPECT_EQ(result.exit_code, 5);
    EXPECT_NE(result.err.find("cannot write to standard output: No space left on device"),
              std::string::npos)
        << result.err;
  }
}

// A pipe whose reader has gone takes no farewell either: the same code 5 and its reason, not an
// end by SIGPIPE that a calling script could not tell from a crash.
TEST(RecordHostile, AClosedPipeOnStandardOutputExitsWith5) {
  ProgramResult result = program_run::run_program(
      {"/bin/sh", "-c", "{ \"$0\" --max-frames 2000 --key 1600:esc; echo \"exit $?\" >&2; } | true",
       VELMARIN_RECORD_PATH},
      runtime_dir);
  EXPECT_NE(result.err.find("exit 5"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("cannot write to standard output: Broken pipe"), std::string::npos)
      << result.err;
}

// Outputs are opened before the pictures are loaded: one onto a picture would destroy it first.
TEST(RecordHostile, OutputsOntoTheRunFoldersPicturesAreRefused) {
  TemporaryFolder pictures;
  program_run::copy_pictures(runtime_dir, pictures.path());
  std::filesystem::create_directory_symlink(pictures.path(), pictures.path() / "again");
  std::filesystem::create_symlink(pictures.path() / "velmarin.010", pictures.path() / "link.mkv");
  const std::string folder = pictures.path().string();
  struct Case {
    std::vector<std::string> args;
    const char* picture;
  };
  const Case cases[] = {
      {{"--trace", folder + "/velmarin.003"}, "velmarin.003"},
      {{"--trace", folder + "/again/velmarin.004"}, "velmarin.004"},
      {{"--trace", folder + "/VELMARIN.005"}, "velmarin.005"},
      {{"--video", folder + "/link.mkv"}, "velmarin.010"},
      {{"--dump", folder + "/velmarin.001", "--frames", "all"}, "velmarin.001"},
  };
  std::string before = read_file(pictures.path() / "velmarin.003");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {"--dir", folder});
    ProgramResult result = record(args);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_NE(result.err.find(c.picture), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(read_file(pictures.path() / "velmarin.003"), before);
  expect_ordinary_end(record({"--dir", folder}));
}

// Two outputs onto one file lose one of them: names are compared as the files they will be, and a
// dump's frames against the other outputs. Nothing runs and nothing is written.
TEST(RecordHostile, OutputsThatWouldBeOneFileAreRefused) {
  TemporaryFolder folder;
  const std::string here = folder.path().string();
  const std::string dir = runtime_dir.string();
  const std::string up = "../" + folder.path().filename().string() + "/x.avi";
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--video", "x.avi", "--trace", here + "/x.avi", "--video-to", "10"},
       "--trace and --video both name"},
      {{"--video", "x.avi", "--trace", up, "--video-to", "10"}, "--trace and --video both name"},
      {{"--dump", ".", "--frames", "2", "--format", "raw", "--trace", "frame-000002.raw"},
       "--trace names frame-000002.raw, one of the frames --dump writes"},
      {{"--dump", "d", "--format", "png", "--frames", "2", "--trace", "d/frame-000002.png"},
       "--trace names d/frame-000002.png, one of the frames --dump writes"},
      {{"--dump", "d", "--format", "both", "--frames", "every:70", "--trace",
        here + "/d/frame-000140.raw"},
       "one of the frames --dump writes"},
      {{"--dump", "d", "--frames", "last", "--trace", "d/frame-031720.png"},
       "one of the frames --dump writes"},
      {{"--dump", "d", "--frames", "2", "--trace", "d"}, "--dump and --trace both name d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {VELMARIN_RECORD_PATH, "--dir", dir});
    ProgramResult result = program_run::run_program(args, folder.path());
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(split_lines(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  }
  // A name the dump does not write is no clash: a frame it does not take, a format it does not use.
  ProgramResult result = program_run::run_program(
      {VELMARIN_RECORD_PATH, "--dir", dir, "--key", "1:esc", "--dump", "d", "--frames", "2",
       "--format", "png", "--trace", "d/frame-000002.raw"},
      folder.path());
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "d" / "frame-000002.png"));
  EXPECT_FALSE(read_file(folder.path() / "d" / "frame-000002.raw").empty());
}

// A dump onto a full disk: the recorder stops (the run did not end), says which frame it could
// not write and which frames are missing, and exits with the code for an output that failed.
TEST(RecordHostile, ADumpOntoAFullDiskStopsTheRecorderWithTheOutputCode) {
  small_disk::SmallDisk disk(300);
  SKIP_WITHOUT_SMALL_DISK(disk);
  ProgramResult result =
      record({"--dump", disk.path().string(), "--frames", "1-30", "--format", "raw"});
  EXPECT_EQ(result.exit_code, 5);
  std::vector<std::string> lines = split_lines(result.err);
  ASSERT_EQ(lines.size(), 2u) << result.err;
  EXPECT_NE(lines[0].find(".raw: No space left on device"), std::string::npos) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("velmarin-record: the recorder stopped after ")) << lines[1];
  EXPECT_EQ(result.err.find("the run ended"), std::string::npos) << result.err;
  for (const auto& entry : std::filesystem::directory_iterator(disk.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "a temporary is left";
}

// A clip past a frame limit is past the limit, not past the run's end.
TEST(RecordHostile, AClipPastTheFrameLimitSaysSo) {
  TemporaryFolder folder;
  ProgramResult result = record(
      {"--video", (folder.path() / "v.avi").string(), "--video-from", "10", "--max-frames", "5"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "velmarin-record: --video-from: moment '10' is past the frame limit (--max-frames 5)\n");
}

}  // namespace hostile

}  // namespace
