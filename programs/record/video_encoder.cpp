// ffmpeg through posix_spawnp. The child gets the default action for SIGPIPE whatever this
// process does with it, and the pipe's reading end as its standard input.
#include "programs/record/video_encoder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "programs/record/interrupt_guard.h"

namespace record {
namespace {

// A bigger pipe lets ffmpeg take several frames per wake-up.
constexpr int pipe_capacity = 1 << 20;

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& text : strings)
    result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// Starts `command` with `input` as its standard input, `log` as its standard error and nothing on
// its standard output, in `folder`. Returns the child's id, or -1 with errno's reason in `reason`.
pid_t spawn(std::vector<std::string> command, const std::filesystem::path& folder, int input,
            int output, int log, int* reason) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, 0);
  if (output >= 0)
    posix_spawn_file_actions_adddup2(&actions, output, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, log, 2);
  if (!folder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // The recorder may be holding its interrupts back while it starts the child; the child not.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::vector<char*> argv = pointers(command);
  pid_t child = -1;
  *reason = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return *reason == 0 ? child : -1;
}

}  // namespace

VideoEncoder::~VideoEncoder() {
  stop();
}

bool VideoEncoder::start(std::vector<std::string> command, const std::filesystem::path& folder,
                         std::string* error, std::FILE* output) {
  std::string program = command.front();
  program_ = program;
  log_ = std::tmpfile();
  int ends[2] = {-1, -1};
  if (!log_ || pipe2(ends, O_CLOEXEC) != 0) {
    *error = "cannot start " + program + ": " + std::string(std::strerror(errno));
    stop();
    return false;
  }
  fcntl(ends[1], F_SETPIPE_SZ, pipe_capacity);
  int reason = 0;
  InterruptsHeld held;  // until the child is guarded
  child_ = spawn(std::move(command), folder, ends[0], output ? fileno(output) : -1, fileno(log_),
                 &reason);
  close(ends[0]);
  input_ = ends[1];
  if (child_ < 0) {
    *error = "cannot run " + program + ": " + std::string(std::strerror(reason)) +
             (reason == ENOENT ? " (install Debian's ffmpeg package)" : "");
    stop();
    return false;
  }
  guard_child(child_);
  return true;
}

void VideoEncoder::close_input() {
  if (input_ >= 0)
    close(input_);
  input_ = -1;
}

bool VideoEncoder::wait(std::string* error) {
  close_input();
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(child_, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited < 0) {
    forget_child(child_);
    child_ = -1;
    *error = program_ + " was lost";
    return false;
  }
  return judge(status, error);
}

bool VideoEncoder::judge(int status, std::string* error) {
  forget_child(child_);
  child_ = -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    return true;
  std::string how = WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                    : WIFSIGNALED(status)
                        ? "was killed by signal " + std::to_string(WTERMSIG(status))
                        : "ended";
  std::string said = complaint();
  *error = program_ + " " + how + (said.empty() ? "" : " (" + said + ")");
  return false;
}

void VideoEncoder::stop() {
  close_input();
  if (child_ > 0) {
    kill(child_, SIGKILL);
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
    forget_child(child_);
    child_ = -1;
  }
  if (log_) {
    std::fclose(log_);
    log_ = nullptr;
  }
}

// The last line ffmpeg wrote on its standard error: the cause, when it gives one.
std::string VideoEncoder::complaint() const {
  if (!log_)
    return "";
  std::string text;
  std::rewind(log_);
  char piece[512];
  for (size_t got; (got = std::fread(piece, 1, sizeof piece, log_)) > 0;)
    text.append(piece, got);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  size_t line_start = text.find_last_of('\n');
  return line_start == std::string::npos ? text : text.substr(line_start + 1);
}

}  // namespace record
