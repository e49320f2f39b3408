// What a hostile user does to a recording: signals while the encoders start, nohup, outputs onto
// one another or onto things that are no files, names as long as a name may be, and a closed
// pipe for the farewell. Nothing that looks complete may be left that is not. Skipped without
// ffmpeg.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "tests/programs/record/video_files.h"
#include "tests/support/program_run.h"

namespace {

using program_run::ProgramResult;
using program_run::read_file;
using program_run::split_lines;
using namespace video_files;

using VideoHostile = VideoTest;

// A folder on PATH with an executable `ffmpeg` running `script`; returns "PATH=...".
std::string fake_ffmpeg(const std::filesystem::path& folder, const std::string& script) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "ffmpeg") << "#!/bin/sh\n" << script << "\n";
  std::filesystem::permissions(folder / "ffmpeg", std::filesystem::perms::owner_all);
  return "PATH=" + folder.string() + ":/usr/bin:/bin";
}

// Starts `argv` with only `environment`; returns its process id.
pid_t start(std::vector<std::string> argv, std::vector<std::string> environment) {
  std::vector<char*> pointers;
  for (std::string& arg : argv)
    pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  std::vector<char*> variables;
  for (std::string& variable : environment)
    variables.push_back(variable.data());
  variables.push_back(nullptr);
  pid_t child = -1;
  EXPECT_EQ(posix_spawn(&child, pointers[0], nullptr, nullptr, pointers.data(), variables.data()),
            0);
  return child;
}

// Waits, polling, until `folder` holds something: the recorder's first temporary.
bool wait_for_a_file(const std::filesystem::path& folder) {
  for (int wait = 0; wait < 2000; ++wait) {
    if (!std::filesystem::is_empty(folder))
      return true;
    usleep(5000);
  }
  return false;
}

bool process_exists(pid_t process) {
  return kill(process, 0) == 0 || errno != ESRCH;
}

// Each ffmpeg here notes its id, takes its input to the end whatever signal comes, and then
// writes its output, as a real one finishing its file does. A recorder that died without
// stopping them would find its temporaries made again after it removed them.
TEST_F(VideoHostile, ASignalAsTheEncodersStartLeavesNoFileAndNoEncoder) {
  const int signals[] = {SIGTERM, SIGINT, SIGHUP};
  for (int signal_number : signals) {
    SCOPED_TRACE(strsignal(signal_number));
    std::filesystem::path tools = folder.path() / "tools";
    std::filesystem::path out = folder.path() / "out";
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    std::filesystem::path ids = folder.path() / "ids.txt";
    std::string path_variable =
        fake_ffmpeg(tools, "echo $$ >> '" + ids.string() +
                               "'\ntrap '' TERM INT HUP\nfor last; do :; done\n"
                               "cat >/dev/null\necho late > \"$last\"");
    std::ofstream(ids, std::ios::trunc).close();
    pid_t recorder = start({VELMARIN_RECORD_PATH, "--dir", runtime_dir.string(), "--video",
                            (out / "run.mkv").string()},
                           {path_variable});
    ASSERT_TRUE(wait_for_a_file(out)) << "no temporary appeared";
    kill(recorder, signal_number);
    int status = 0;
    ASSERT_EQ(waitpid(recorder, &status, 0), recorder);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
    std::istringstream started(read_file(ids));
    for (pid_t encoder; started >> encoder;) {
      for (int wait = 0; wait < 2000 && process_exists(encoder); ++wait)
        usleep(5000);
      EXPECT_FALSE(process_exists(encoder)) << "ffmpeg " << encoder << " outlived the recorder";
    }
    EXPECT_TRUE(std::filesystem::is_empty(out)) << std::filesystem::directory_iterator(out)->path();
  }
}

// Under nohup, SIGHUP is ignored when the recorder starts, and stays so: the run goes on and its
// video is written. The ffmpeg here waits a moment before it starts, so the hangup comes while
// the recording is under way.
TEST_F(VideoHostile, AnIgnoredHangupStaysIgnored) {
  std::filesystem::path out = folder.path() / "out";
  std::filesystem::create_directories(out);
  std::string path_variable =
      fake_ffmpeg(folder.path() / "tools", "sleep 1\nexec /usr/bin/ffmpeg \"$@\"");
  std::filesystem::path video = out / "run.mkv";
  pid_t recorder =
      start({"/bin/sh", "-c", "trap '' HUP; exec \"$0\" \"$@\" >/dev/null", VELMARIN_RECORD_PATH,
             "--dir", runtime_dir.string(), "--key", "1:esc", "--video", video.string()},
            {path_variable});
  ASSERT_TRUE(wait_for_a_file(out));
  kill(recorder, SIGHUP);
  int status = 0;
  ASSERT_EQ(waitpid(recorder, &status, 0), recorder);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(probe(video)["nb_read_frames"], "");
}

// The trace is renamed into place like the video: a failed video keeps the old trace, two
// outputs onto one file and outputs that are no regular file are refused before anything runs.
TEST_F(VideoHostile, TheTraceIsWrittenAsTheOtherOutputsAre) {
  std::filesystem::path old_trace = folder.path() / "old.txt";
  std::filesystem::path fifo = folder.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::path same = folder.path() / "same.mkv";
  std::ofstream(same) << "an older video";
  std::filesystem::path fifo_video = folder.path() / "fifo.mkv";
  ASSERT_EQ(mkfifo(fifo_video.c_str(), 0600), 0);
  std::filesystem::path folder_video = folder.path() / "folder.mkv";
  std::filesystem::create_directory(folder_video);
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string reason;
  };
  const Case cases[] = {
      {{"--trace", old_trace.string(), "--video", "/nonexistent/x.mkv"}, 4, "/nonexistent/x.mkv"},
      {{"--trace", same.string(), "--video", same.string()}, 2, "--trace and --video both name"},
      {{"--trace", (folder.path() / "." / "same.mkv").string(), "--video", same.string()},
       2,
       "both name"},
      {{"--trace", fifo.string()},
       2,
       "will not write the trace to " + fifo.string() + ": not a regular file"},
      {{"--video", fifo_video.string()},
       2,
       "will not write the video to " + fifo_video.string() + ": not a regular file"},
      {{"--video", folder_video.string()},
       2,
       "will not write the video to " + folder_video.string() +
           ": not a regular file but a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    std::ofstream(old_trace) << "0 an older trace\n";
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {"--key", "1:esc"});
    ProgramResult result = run_recorder(args);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(split_lines(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    EXPECT_EQ(read_file(old_trace), "0 an older trace\n");
    EXPECT_EQ(read_file(same), "an older video");
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      files += entry.path().filename().string().starts_with(".");
    EXPECT_EQ(files, 0u) << "a temporary is left";
  }
}

// A signal while the segments are still being encoded, after the run itself is over: every output
// is renamed into place only at the end, together, so the old trace stands beside the old video.
// Each ffmpeg here takes its frames, says so and then keeps encoding for a long time.
TEST_F(VideoHostile, ASignalBeforeTheEndKeepsEveryOldOutput) {
  std::filesystem::path out = folder.path() / "out";
  std::filesystem::create_directories(out);
  std::filesystem::path taken = folder.path() / "taken";
  std::string path_variable = fake_ffmpeg(
      folder.path() / "tools", "cat >/dev/null\necho x >> '" + taken.string() + "'\nsleep 60");
  std::ofstream(out / "keep.mp4") << "the old video";
  std::ofstream(out / "keep.txt") << "0 the old trace\n";
  pid_t recorder = start({VELMARIN_RECORD_PATH, "--dir", runtime_dir.string(), "--key", "2000:esc",
                          "--video", (out / "keep.mp4").string(), "--trace",
                          (out / "keep.txt").string(), "--video-segments", "4"},
                         {path_variable});
  bool all_taken = false;
  for (int wait = 0; wait < 4000 && !all_taken; ++wait) {
    all_taken = std::filesystem::exists(taken) && split_lines(read_file(taken)).size() == 4;
    usleep(5000);
  }
  ASSERT_TRUE(all_taken) << "the encoders never had their frames";
  usleep(100000);  // the recorder is now waiting for its encoders
  kill(recorder, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(recorder, &status, 0), recorder);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(read_file(out / "keep.txt"), "0 the old trace\n");
  EXPECT_EQ(read_file(out / "keep.mp4"), "the old video");
  for (const auto& entry : std::filesystem::directory_iterator(out))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

// A name of 250 characters fits; its temporaries, which add to it, must fit too (the whole file's
// and, as the run is long enough for several segments, each segment's).
TEST_F(VideoHostile, NamesAsLongAsANameMayBeAreWritten) {
  std::string stem(246, 'v');
  std::filesystem::path video = folder.path() / (stem + ".mkv");
  std::filesystem::path trace = folder.path() / (stem + ".txt");
  ProgramResult result =
      run_recorder({"--key", "1:esc", "--video", video.string(), "--trace", trace.string()});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(probe(video)["nb_read_frames"], "");
  EXPECT_EQ(last_traced_frame(trace) > 0, true);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    files += entry.path() != video && entry.path() != trace;
  EXPECT_EQ(files, 0u);
}

// The video's encoders write on pipes; a pipe closed under them must not change how the recorder
// itself meets a closed standard output: with or without a video, as a program in a pipeline does.
TEST_F(VideoHostile, AVideoLeavesTheRecordersOwnSigpipeAlone) {
  std::filesystem::path video = folder.path() / "run.mkv";
  auto closed_pipe_end = [](const std::string& extra) {
    ProgramResult result = program_run::run_program(
        {"/bin/sh", "-c", "(\"$0\" --key 1:esc " + extra + "; echo $? >&2) | (exec 0<&-; sleep 1)",
         VELMARIN_RECORD_PATH},
        runtime_dir);
    return split_lines(result.err).back();
  };
  EXPECT_EQ(closed_pipe_end("--video " + video.string()), closed_pipe_end(""));
}

}  // namespace
