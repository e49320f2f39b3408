// velmarin-record --video end to end: the files ffmpeg makes, read back with ffprobe and ffmpeg,
// and the failures that must leave nothing that looks complete. Skipped without ffmpeg.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "files/indexed_png.h"
#include "programs/record/frame_dump.h"
#include "programs/record/record_options.h"
#include "programs/record/run_map.h"
#include "tests/programs/record/video_files.h"
#include "tests/support/program_run.h"

namespace {

using program_run::ProgramResult;
using program_run::read_file;
using program_run::split_lines;
using program_run::TemporaryFolder;
using namespace video_files;

using VideoRun = VideoTest;

// Every retrace is one frame, and each decodes to exactly the colours of the frame's dump, in
// both lossless kinds: FFV1's whole frames and ZMBV's changes on a palette that the demo fades.
TEST_F(VideoRun, TheLosslessVideosAreTheDumpsPixelForPixel) {
  std::filesystem::path frames = folder.path() / "frames";
  struct Case {
    const char* name;
    const char* codec;
    const char* container;
  };
  const Case cases[] = {{"run.mkv", "ffv1", "matroska,webm"}, {"run.avi", "zmbv", "avi"}};
  // Frames 1-240 hold the start's fade-in; 1500-1560 the jumping scroller's first letters.
  ProgramResult dumped = run_recorder({"--max-frames", "1560", "--dump", frames.string(),
                                       "--frames", "1-240,1500-1560", "--format", "raw"});
  ASSERT_EQ(dumped.exit_code, 3) << dumped.err;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::path video = folder.path() / c.name;
    ProgramResult result = run_recorder({"--max-frames", "1560", "--video", video.string()});
    ASSERT_EQ(result.exit_code, 3) << result.err;
    std::map<std::string, std::string> stream = probe(video);
    EXPECT_EQ(stream["codec_name"], c.codec);
    EXPECT_EQ(stream["nb_read_frames"], "1560");
    EXPECT_EQ(stream["width"], "320");
    EXPECT_EQ(stream["height"], "200");
    EXPECT_EQ(stream["sample_aspect_ratio"], "5:6");
    EXPECT_EQ(stream["display_aspect_ratio"], "4:3");
    EXPECT_EQ(stream["format_name"], c.container);
    std::string decoded = decode(video, folder.path() / "decoded.rgb");
    ASSERT_EQ(decoded.size(), 1560u * screen_bytes * 3);
    for (uint64_t frame = 1; frame <= 1560; frame = frame == 240 ? 1500 : frame + 1) {
      std::string expected =
          dump_as_rgb(read_file(frames / record::frame_file_name(frame, ".raw")));
      ASSERT_EQ(decoded.compare((frame - 1) * expected.size(), expected.size(), expected), 0)
          << "frame " << frame;
    }
  }
}

// The .avi holds the VGA's rate exactly, as AVI's rate and scale.
TEST_F(VideoRun, TheAviKeepsTheVgaRate) {
  std::filesystem::path video = folder.path() / "run.avi";
  ASSERT_EQ(run_recorder({"--max-frames", "20", "--video", video.string()}).exit_code, 3);
  std::map<std::string, std::string> stream = probe(video);
  EXPECT_EQ(stream["r_frame_rate"], "125875/1796");
  EXPECT_EQ(stream["avg_frame_rate"], "125875/1796");
  EXPECT_EQ(stream["pix_fmt"], "pal8");
}

// Whole multiples repeat every screen pixel as a block of the same size; a frame wider than 4:3
// holds the picture between black bars.
TEST_F(VideoRun, ScaledLosslessVideosRepeatEachPixelExactly) {
  std::filesystem::path frames = folder.path() / "frames";
  struct Case {
    const char* size;
    size_t width, height, left;  // the frame, and the picture's first column in it
  };
  const Case cases[] = {{"1600x1200", 1600, 1200, 0}, {"2000x1200", 2000, 1200, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::filesystem::path video = folder.path() / (std::string(c.size) + ".mkv");
    ProgramResult result =
        run_recorder({"--max-frames", "3", "--video", video.string(), "--video-size", c.size,
                      "--dump", frames.string(), "--frames", "3", "--format", "raw"});
    ASSERT_EQ(result.exit_code, 3) << result.err;
    EXPECT_EQ(probe(video)["display_aspect_ratio"], c.left == 0 ? "4:3" : "5:3");
    std::string decoded = decode(video, folder.path() / "decoded.rgb");
    size_t frame_bytes = c.width * c.height * 3;
    ASSERT_EQ(decoded.size(), 3 * frame_bytes);
    std::string screen = dump_as_rgb(read_file(frames / record::frame_file_name(3, ".raw")));
    std::string_view third = std::string_view(decoded).substr(2 * frame_bytes);
    size_t wrong = 0;
    for (size_t y = 0; y < c.height; ++y) {
      for (size_t x = 0; x < c.width; ++x) {
        bool in_picture = x >= c.left && x < c.left + 1600;
        for (size_t channel = 0; channel < 3; ++channel) {
          char expected =
              in_picture ? screen[((y / 6) * 320 + (x - c.left) / 5) * 3 + channel] : '\0';
          wrong += third[(y * c.width + x) * 3 + channel] != expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0u);
  }
}

// A run that ends by itself: as many frames as retraces, however it ended.
TEST_F(VideoRun, AWholeRunHasOneFramePerRetrace) {
  std::filesystem::path video = folder.path() / "run.mkv";
  std::filesystem::path trace = folder.path() / "trace.txt";
  ProgramResult result =
      run_recorder({"--key", "1:esc", "--trace", trace.string(), "--video", video.string()});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, program_run::host_text(VELMARIN_FAREWELL_FILE));
  uint64_t retraces = last_traced_frame(trace);
  ASSERT_GT(retraces, 100u);
  EXPECT_EQ(probe(video)["nb_read_frames"], std::to_string(retraces));
  // One closing line: the file, its frames, its size and the time taken.
  std::vector<std::string> lines = split_lines(result.err);
  ASSERT_EQ(lines.size(), 1u) << result.err;
  char size[32];
  std::snprintf(size, sizeof size, "%.1f MB",
                static_cast<double>(std::filesystem::file_size(video)) / 1e6);
  std::string expected_start = "velmarin-record: wrote " + video.string() + ": " +
                               std::to_string(retraces) + " frames, " + size + " in ";
  EXPECT_TRUE(lines[0].starts_with(expected_start)) << lines[0] << "\nnot " << expected_start;
  EXPECT_TRUE(lines[0].ends_with(" s")) << lines[0];
}

// The sharing copy: H.264 in yuv420p, 1440 x 1080 at 4:3, the VGA rate exactly, and decodable.
TEST_F(VideoRun, TheMp4OpensAtTheVgaRate) {
  std::filesystem::path video = folder.path() / "run.mp4";
  ProgramResult result = run_recorder({"--max-frames", "70", "--video", video.string()});
  ASSERT_EQ(result.exit_code, 3) << result.err;
  std::map<std::string, std::string> stream = probe(video);
  EXPECT_EQ(stream["codec_name"], "h264");
  EXPECT_EQ(stream["pix_fmt"], "yuv420p");
  EXPECT_EQ(stream["width"], "1440");
  EXPECT_EQ(stream["height"], "1080");
  EXPECT_EQ(stream["display_aspect_ratio"], "4:3");
  EXPECT_EQ(stream["r_frame_rate"], "125875/1796");
  EXPECT_EQ(stream["avg_frame_rate"], "125875/1796");
  EXPECT_EQ(stream["nb_read_frames"], "70");
  std::string decoded = decode(video, folder.path() / "decoded.rgb");
  EXPECT_EQ(decoded.size(), 70u * 1440 * 1080 * 3);
}

// Each failure exits 4 with one line naming its cause, keeps what stood at the name before and
// leaves no temporary file.
// On a terminal a video run shows its progress on one line, redrawn, from its first frames to
// the last step; not when standard error is a file or a pipe, and not with --quiet, which also
// leaves out the closing line. script(1) gives the recorder a terminal.
TEST_F(VideoRun, TheProgressLineShowsOnATerminalOnly) {
  if (access("/usr/bin/script", X_OK) != 0)
    GTEST_SKIP() << "script(1) is not installed";
  struct Case {
    const char* name;
    bool terminal;
    bool quiet;
  };
  const Case cases[] = {
      {"a terminal", true, false}, {"a pipe", false, false}, {"a terminal, --quiet", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path video = folder.path() / "v.mp4";
    std::string command = std::string(VELMARIN_RECORD_PATH) + " --video " + video.string() +
                          " --video-from 20000 --video-to 20140 --video-size 640x480"
                          " --video-segments 2" +
                          (c.quiet ? " --quiet" : "") + " >/dev/null";
    ProgramResult result =
        c.terminal ? program_run::run_program({"/usr/bin/script", "-qfec", command, "/dev/null"},
                                              runtime_dir)
                   : program_run::run_program({"/bin/sh", "-c", command}, runtime_dir);
    ASSERT_EQ(result.exit_code, 0) << result.err << result.out;
    const std::string shown = result.out + result.err;
    const bool progress = shown.find("\r\033[K") != std::string::npos;
    EXPECT_EQ(progress, c.terminal && !c.quiet) << shown;
    if (progress) {
      EXPECT_NE(shown.find("% frame 140 of 140, "), std::string::npos) << shown;
      EXPECT_NE(shown.find(" so far, joining 2 segments"), std::string::npos) << shown;
    }
    EXPECT_EQ(shown.find("velmarin-record: wrote ") != std::string::npos, !c.quiet) << shown;
    std::filesystem::remove(video);
  }
}

TEST_F(VideoRun, FailuresExitWith4AndLeaveNothingThatLooksComplete) {
  std::filesystem::path tools = folder.path() / "tools";
  std::filesystem::path out = folder.path() / "out";
  std::filesystem::create_directories(tools / "empty");
  std::filesystem::create_directories(out);
  auto fake_ffmpeg = [&](const std::string& name, const std::string& script) {
    std::filesystem::path dir = tools / name;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ffmpeg") << "#!/bin/sh\n" << script << "\n";
    std::filesystem::permissions(dir / "ffmpeg", std::filesystem::perms::owner_all);
    return "PATH=" + dir.string() + ":/usr/bin:/bin";
  };
  struct Case {
    std::string path_variable;
    std::filesystem::path video;
    const char* cause;
  };
  const Case cases[] = {
      {"PATH=" + (tools / "empty").string(), out / "run.mkv",
       "cannot run ffmpeg: No such file or directory"},
      {"", folder.path() / "no-such-folder" / "run.mkv", "No such file or directory"},
      {fake_ffmpeg("refuses", "echo 'Unknown encoder' >&2; exit 1"), out / "run.mkv",
       "ffmpeg exited with status 1 (Unknown encoder)"},
      {fake_ffmpeg("full", "head -c 500000 >/dev/null; echo 'No space left on device' >&2; exit 1"),
       out / "run.mp4", "(No space left on device)"},
      // Takes every frame, exits 0 and writes nothing: no file to put over the older one.
      {fake_ffmpeg("silent", "cat >/dev/null"), out / "run.mkv", "ffmpeg wrote no video"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path_variable + " " + c.video.string());
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    if (std::filesystem::is_directory(c.video.parent_path()))
      std::ofstream(c.video) << "an older video";
    std::vector<std::string> environment;
    if (!c.path_variable.empty())
      environment.push_back(c.path_variable);
    ProgramResult result =
        run_recorder({"--key", "1:esc", "--video", c.video.string()}, environment);
    EXPECT_EQ(result.exit_code, 4);
    ASSERT_EQ(split_lines(result.err).size(), 1u) << result.err;
    EXPECT_TRUE(result.err.starts_with("velmarin-record: ")) << result.err;
    EXPECT_NE(result.err.find(c.cause), std::string::npos) << result.err;
    if (std::filesystem::is_directory(c.video.parent_path())) {
      EXPECT_EQ(read_file(c.video), "an older video");
      size_t files = 0;
      for (const auto& entry : std::filesystem::directory_iterator(c.video.parent_path()))
        files += entry.path() != c.video;
      EXPECT_EQ(files, 0u) << "a temporary file is left";
    }
  }
}

// Segments that were encoded but cannot be joined: the join's own reason, and nothing left but
// what stood under the name before.
TEST_F(VideoRun, AJoinThatFailsKeepsTheOlderFile) {
  std::filesystem::path tools = folder.path() / "tools";
  std::filesystem::path out = folder.path() / "out";
  std::filesystem::create_directories(tools);
  std::filesystem::create_directories(out);
  std::ofstream(tools / "ffmpeg") << "#!/bin/sh\ncase \"$*\" in *concat*) echo 'Invalid data "
                                     "found when processing input' >&2; exit 1;; esac\n"
                                     "exec /usr/bin/ffmpeg \"$@\"\n";
  std::filesystem::permissions(tools / "ffmpeg", std::filesystem::perms::owner_all);
  std::filesystem::path video = out / "run.avi";
  std::ofstream(video) << "an older video";
  ProgramResult result =
      run_recorder({"--key", "1:esc", "--video", video.string(), "--video-segments", "3"},
                   {"PATH=" + tools.string() + ":/usr/bin:/bin"});
  EXPECT_EQ(result.exit_code, 4);
  EXPECT_EQ(split_lines(result.err).size(), 1u) << result.err;
  EXPECT_NE(result.err.find("ffmpeg exited with status 1 (Invalid data found"), std::string::npos)
      << result.err;
  EXPECT_EQ(read_file(video), "an older video");
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(out))
    files += entry.path() != video;
  EXPECT_EQ(files, 0u) << "a temporary is left";
}

// Interrupted while ffmpeg works (here one that takes nothing, so the recorder waits on the pipe),
// the recorder removes the temporary file as the signal ends it.
TEST_F(VideoRun, AnInterruptedRunLeavesNoTemporaryFile) {
  std::filesystem::path tools = folder.path() / "tools";
  std::filesystem::path out = folder.path() / "out";
  std::filesystem::create_directories(tools);
  std::filesystem::create_directories(out);
  std::ofstream(tools / "ffmpeg") << "#!/bin/sh\nexec sleep 2\n";
  std::filesystem::permissions(tools / "ffmpeg", std::filesystem::perms::owner_all);
  std::string path_variable = "PATH=" + tools.string() + ":/usr/bin:/bin";
  std::string video = (out / "run.mkv").string();
  std::string pictures = runtime_dir.string();
  std::vector<std::string> args = {VELMARIN_RECORD_PATH, "--dir", pictures, "--video", video};
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> environment = {path_variable.data(), nullptr};
  pid_t recorder = -1;
  ASSERT_EQ(posix_spawn(&recorder, argv[0], nullptr, nullptr, argv.data(), environment.data()), 0);
  bool started = false;
  for (int wait = 0; wait < 500 && !started; ++wait) {
    started = !std::filesystem::is_empty(out);
    usleep(10000);
  }
  EXPECT_TRUE(started) << "no temporary file appeared";
  usleep(200000);  // well into the run, waiting on the full pipe
  kill(recorder, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(recorder, &status, 0), recorder);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_TRUE(std::filesystem::is_empty(out));
}

// The trial run that lays the video out: the states and retraces of the run itself, its keys and
// frame limit included.
TEST(RunMap, TheTrialRunGoesWhereTheRunGoes) {
  TemporaryFolder folder;
  std::filesystem::path trace = folder.path() / "trace.txt";
  ASSERT_EQ(run_recorder({"--key", "1:esc", "--trace", trace.string()}).exit_code, 0);
  record::RecordOptions options;
  options.directory = runtime_dir;
  options.keys = {{1, 0x01}};
  std::optional<frontend::PlainRun> map = record::map_run(options);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->last_retrace, last_traced_frame(trace));
  std::string states;
  for (const frontend::StateEntry& entry : map->states)
    states += std::to_string(entry.frame) + " " + entry.state + "\n";
  EXPECT_EQ(states, read_file(trace));
  options.max_frames = 100;
  map = record::map_run(options);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->last_retrace, 100u);
  options.directory = folder.path();  // no pictures
  EXPECT_FALSE(record::map_run(options));
}

}  // namespace
