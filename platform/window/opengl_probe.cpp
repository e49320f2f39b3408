// A forked child initialises SDL, makes a hidden 1 x 1 OpenGL window and context, and writes
// glGetString(GL_RENDERER) into a pipe; the parent reads it, waiting a few seconds at most, and
// reaps the child.
#include "platform/window/opengl_probe.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

namespace window {
namespace {

constexpr unsigned gl_renderer_name = 0x1F01;  // GL_RENDERER
constexpr int probe_timeout_ms = 5000;
using GetString = const unsigned char* (*)(unsigned name);

std::string renderer_here() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    return "";
  std::string name;
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = probe ? SDL_GL_CreateContext(probe) : nullptr;
  if (context) {
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get_string ? get_string(gl_renderer_name) : nullptr;
    if (text)
      name = reinterpret_cast<const char*>(text);
  }
  return name;
}

[[noreturn]] void report_and_exit(int out) {
  // What SDL and the drivers complain of while probing is no concern of the user's.
  int quiet = open("/dev/null", O_WRONLY);
  if (quiet >= 0)
    dup2(quiet, 2);
  std::string name = renderer_here();
  ssize_t ignored = write(out, name.data(), name.size());
  (void)ignored;
  _exit(0);  // no SDL_Quit, atexit or leak check: the parent owns the process's ending
}

}  // namespace

std::optional<std::string> opengl_renderer() {
  int ends[2];
  if (pipe(ends) != 0)
    return std::nullopt;
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    report_and_exit(ends[1]);
  }
  close(ends[1]);
  std::string name;
  bool answered = child > 0;
  while (answered) {
    pollfd ready{ends[0], POLLIN, 0};
    int polled = poll(&ready, 1, probe_timeout_ms);
    if (polled < 0 && errno == EINTR)
      continue;
    char buffer[256];
    ssize_t got = polled > 0 ? read(ends[0], buffer, sizeof buffer) : -1;
    if (got <= 0) {
      answered = got == 0;  // end of file: the child has said all
      break;
    }
    name.append(buffer, static_cast<size_t>(got));
  }
  close(ends[0]);
  if (child > 0) {
    if (!answered)
      kill(child, SIGKILL);  // a driver that hangs: no answer, and no OpenGL worth having
    int status = 0;
    waitpid(child, &status, 0);
  }
  if (!answered || name.empty())
    return std::nullopt;
  return name;
}

}  // namespace window
