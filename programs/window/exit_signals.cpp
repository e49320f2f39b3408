// Flags set by the handlers and read from the run's idle hook; SDL finds our SIGINT and SIGTERM
// handlers in place and leaves them (it installs its own only over the default action).
#include "programs/window/exit_signals.h"

#include <SDL2/SDL.h>
#include <signal.h>

namespace window {
namespace {

volatile sig_atomic_t ending = 0;
volatile sig_atomic_t report = 0;
bool forwarded = false;

void on_end(int) {
  ending = 1;
}

void on_report(int) {
  report = 1;
}

void catch_signal(int number, void (*handler)(int)) {
  struct sigaction action {};
  sigaction(number, nullptr, &action);
  if (action.sa_handler == SIG_IGN)
    return;
  action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(number, &action, nullptr);
}

}  // namespace

void catch_signals() {
  catch_signal(SIGINT, on_end);
  catch_signal(SIGTERM, on_end);
  catch_signal(SIGHUP, on_end);
  catch_signal(SIGUSR1, on_report);
}

bool end_asked() {
  return ending != 0;
}

void forward_end_signal() {
  if (!ending || forwarded)
    return;
  forwarded = true;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

bool take_report_request() {
  if (report == 0)
    return false;
  report = 0;
  return true;
}

}  // namespace window
