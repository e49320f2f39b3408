// ffmpeg through posix_spawnp. SIGPIPE is ignored so that ffmpeg ending early shows as EPIPE on
// the next write instead of killing the recorder; the child gets the default action back. The
// interrupt signals remove the temporary file before they end the recorder.
#include "platform/record/video_encoder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/record/full_write.h"
#include "platform/record/temporary_file.h"
#include "tools/png/indexed_png.h"

namespace record {
namespace {

// A bigger pipe lets ffmpeg take several frames per wake-up.
constexpr int pipe_capacity = 1 << 20;

// The result points into `strings`, which must stay alive and unchanged while it is used. The
// closing null is how posix_spawnp finds the end of the arguments.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& text : strings)
    result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// Starts `command` with `input` as its standard input, `log` as its standard error and nothing on
// its standard output. Returns the child's id, or -1 with errno's reason in `reason`.
pid_t spawn(std::vector<std::string> command, int input, int log, int* reason) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  // dup2 gives the child copies without the close-on-exec flag, so it keeps these while the
  // original pipe ends close at exec.
  posix_spawn_file_actions_adddup2(&actions, input, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, log, 2);
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, so the child would otherwise inherit the
  // recorder's SIG_IGN.
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> argv = pointers(command);
  pid_t child = -1;
  *reason = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return *reason == 0 ? child : -1;
}

// The temporary file of the video being written, for the signal handler: an interrupted run
// (Ctrl+C, a kill) leaves no half video behind either.
char interrupted_temporary[4096];

// Works on a plain character array because a handler may not allocate or touch a
// std::filesystem::path. Raising the signal again under its default action lets the parent process
// see that the recorder died from it.
void remove_temporary_and_die(int signal_number) {
  if (interrupted_temporary[0] != '\0')
    unlink(interrupted_temporary);
  std::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void guard_temporary(const std::filesystem::path& temporary) {
  // The name is in place before the handlers are installed, and release_temporary undoes the two
  // in reverse order.
  std::snprintf(interrupted_temporary, sizeof interrupted_temporary, "%s", temporary.c_str());
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP})
    std::signal(signal_number, remove_temporary_and_die);
}

void release_temporary() {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP})
    std::signal(signal_number, SIG_DFL);
  interrupted_temporary[0] = '\0';
}

}  // namespace

VideoEncoder::~VideoEncoder() {
  abandon();
}

bool VideoEncoder::start(const VideoSettings& settings, const std::filesystem::path& file,
                         std::string* error) {
  file_ = file;
  std::error_code ignored;
  // Checked now because renaming onto a directory would fail only after the whole video had been
  // encoded.
  if (std::filesystem::is_directory(file, ignored)) {
    *error = "cannot write the video " + file.string() + ": " + std::strerror(EISDIR);
    return false;
  }
  int descriptor = create_temporary_beside(file, &temporary_, error);
  if (descriptor < 0)
    return false;
  close(descriptor);  // ffmpeg opens it by name
  guard_temporary(temporary_);
  log_ = std::tmpfile();
  int ends[2] = {-1, -1};
  if (!log_ || pipe2(ends, O_CLOEXEC) != 0) {
    *error = "cannot start ffmpeg: " + std::string(std::strerror(errno));
    abandon();
    return false;
  }
  // The result is ignored: a refused size costs only speed.
  fcntl(ends[1], F_SETPIPE_SZ, pipe_capacity);
  signal(SIGPIPE, SIG_IGN);
  int reason = 0;
  child_ = spawn(ffmpeg_command(settings, temporary_), ends[0], fileno(log_), &reason);
  // ffmpeg must be the pipe's only reader. If this copy stayed open, a write after ffmpeg's exit
  // would fill the pipe and block instead of failing with EPIPE.
  close(ends[0]);
  pipe_ = ends[1];
  if (child_ < 0) {
    *error = "cannot run ffmpeg: " + std::string(std::strerror(reason)) +
             (reason == ENOENT ? " (install Debian's ffmpeg package)" : "");
    abandon();
    return false;
  }
  kind_ = settings.kind;
  // Sized once for all frames: 64000 * 3 = 192000 bytes as RGB, or 64000 + 1024 = 65024 with a
  // palette.
  rgb_.resize(input_frame_bytes(kind_));
  return true;
}

bool VideoEncoder::add_frame(const uint8_t* screen, const std::array<uint8_t, dac_values>& dac,
                             std::string* error) {
  std::array<uint8_t, dac_values> colours;
  for (size_t i = 0; i < dac_values; ++i)
    colours[i] = png_io::dac_to_8bit(dac[i]);
  uint8_t* out = rgb_.data();
  if (takes_palette_frames(kind_)) {
    std::copy_n(screen, screen_bytes, out);
    for (size_t i = 0; i < 256; ++i) {
      // pal8 takes each palette entry as a 32-bit word in the machine's byte order, alpha on top:
      // red 255, green 0, blue 0 gives 0xFFFF0000. Hence the memcpy of a whole word rather than
      // separate bytes.
      uint32_t word = 0xFF000000u | uint32_t{colours[i * 3]} << 16 |
                      uint32_t{colours[i * 3 + 1]} << 8 | colours[i * 3 + 2];
      std::memcpy(out + screen_bytes + i * 4, &word, 4);
    }
  } else {
    for (size_t i = 0; i < screen_bytes; ++i, out += 3) {
      // Each colour takes three bytes, so palette index 5 reads colours[15] to colours[17].
      const uint8_t* colour = &colours[screen[i] * 3];
      out[0] = colour[0];
      out[1] = colour[1];
      out[2] = colour[2];
    }
  }
  if (write_fully(pipe_, rgb_.data(), rgb_.size())) {
    ++frames_;
    return true;
  }
  // Saved first, since close and waitpid may overwrite errno. The pipe is closed before waiting so
  // that ffmpeg sees the end of its input and can exit. If ffmpeg failed, its own message is
  // reported, as it tells more than a broken pipe; the write error serves only when ffmpeg exited
  // with status 0.
  int reason = errno;
  close(pipe_);
  pipe_ = -1;
  std::string ended;
  if (!wait_for_ffmpeg(&ended))
    *error = ended;
  else
    *error = "cannot write the video " + file_.string() + ": " + std::strerror(reason);
  abandon();
  return false;
}

bool VideoEncoder::finish(std::string* error) {
  // Closing the pipe is what tells ffmpeg the video is complete; waiting first would leave both
  // processes waiting for each other.
  close(pipe_);
  pipe_ = -1;
  if (!wait_for_ffmpeg(error)) {
    abandon();
    return false;
  }
  if (log_) {
    std::fclose(log_);
    log_ = nullptr;
  }
  bool renamed = replace_with(temporary_, file_, error);
  // Cleared whatever the rename returned, so the destructor's abandon() finds nothing left to do.
  temporary_.clear();
  release_temporary();
  return renamed;
}

// Each step marks its resource as gone, so this may be called at any stage of start, repeatedly,
// or after finish. ffmpeg is stopped and reaped before the file is removed, so it cannot still be
// writing to it.
void VideoEncoder::abandon() {
  if (pipe_ >= 0) {
    close(pipe_);
    pipe_ = -1;
  }
  if (child_ > 0) {
    kill(child_, SIGTERM);
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
  }
  if (log_) {
    std::fclose(log_);
    log_ = nullptr;
  }
  if (!temporary_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
    temporary_.clear();
    release_temporary();
  }
}

bool VideoEncoder::wait_for_ffmpeg(std::string* error) {
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(child_, &status, 0);
  } while (waited < 0 && errno == EINTR);
  // Once reaped, the process id may be reused, so abandon() must not send a signal to it.
  child_ = -1;
  if (waited > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
    return true;
  std::string how =
      waited < 0            ? "was lost"
      : WIFEXITED(status)   ? "exited with status " + std::to_string(WEXITSTATUS(status))
      : WIFSIGNALED(status) ? "was killed by signal " + std::to_string(WTERMSIG(status))
                            : "ended";
  std::string complaint = ffmpeg_complaint();
  *error = "cannot write the video " + file_.string() + ": ffmpeg " + how +
           (complaint.empty() ? "" : " (" + complaint + ")");
  return false;
}

// The last line ffmpeg wrote on its standard error: the cause, when it gives one.
std::string VideoEncoder::ffmpeg_complaint() const {
  if (!log_)
    return "";
  std::string text;
  // The child wrote through a copy of this descriptor, which shares its file position, so reading
  // has to go back to the start.
  std::rewind(log_);
  char piece[512];
  for (size_t got; (got = std::fread(piece, 1, sizeof piece, log_)) > 0;)
    text.append(piece, got);
  // Trailing line ends go first, or the last line would come out empty: "a\nb\n" becomes "a\nb"
  // and yields "b".
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  size_t line_start = text.find_last_of('\n');
  return line_start == std::string::npos ? text : text.substr(line_start + 1);
}

}  // namespace record
