// The tables are fixed arrays that the handler reads without allocating. Changes to them hold the
// guarded signals back, so the handler never sees a slot half written.
#include "programs/record/interrupt_guard.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace record {
namespace {

// Keeps fixed tables of child processes and file names, and clears both away when a guarded signal
// arrives, before the process dies by that signal. guard_interrupts installs the handler;
// release_interrupts restores the earlier actions and empties the tables. In between, callers add
// an entry when they make a child or file and drop it once it needs no cleaning up.
constexpr int guarded_signals[] = {SIGINT, SIGTERM, SIGHUP};

struct sigaction kept_actions[3];
bool guarding = false;
pid_t children[max_guarded_children];
char files[max_guarded_files][PATH_MAX];

// The signal may have interrupted an allocation or a stdio call, so only async-signal-safe
// functions belong in here. All children are killed before the first wait, so none goes on working
// while another is reaped.
void stop_children_and_remove_files(int signal_number) {
  for (pid_t child : children) {
    if (child > 0)
      kill(child, SIGKILL);
  }
  for (pid_t child : children) {
    if (child > 0) {
      while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
  }
  for (const char* file : files) {
    if (file[0] != '\0')
      unlink(file);
  }
  // The default action, due as soon as this handler returns (the signal is blocked in it).
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
}

}  // namespace

InterruptsHeld::InterruptsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal_number : guarded_signals)
    sigaddset(&held, signal_number);
  sigprocmask(SIG_BLOCK, &held, &before_);
}

InterruptsHeld::~InterruptsHeld() {
  // Restoring the earlier mask, not simply unblocking, lets holds nest: guard_file called under a
  // caller's own hold does not let signals through early.
  sigprocmask(SIG_SETMASK, &before_, nullptr);
}

void guard_interrupts() {
  if (guarding)
    return;
  InterruptsHeld held;
  struct sigaction handler {};
  handler.sa_handler = stop_children_and_remove_files;
  sigemptyset(&handler.sa_mask);
  // With all three in the mask, a second guarded signal cannot start the handler again halfway
  // through its cleaning up.
  for (int signal_number : guarded_signals)
    sigaddset(&handler.sa_mask, signal_number);
  for (int i = 0; i < 3; ++i) {
    sigaction(guarded_signals[i], nullptr, &kept_actions[i]);
    if (kept_actions[i].sa_handler != SIG_IGN)
      sigaction(guarded_signals[i], &handler, nullptr);
  }
  guarding = true;
}

void release_interrupts() {
  if (!guarding)
    return;
  InterruptsHeld held;
  for (int i = 0; i < 3; ++i)
    sigaction(guarded_signals[i], &kept_actions[i], nullptr);
  std::memset(children, 0, sizeof children);
  std::memset(files, 0, sizeof files);
  guarding = false;
}

bool guard_child(pid_t child) {
  InterruptsHeld held;
  for (pid_t& slot : children) {
    // Zero or less marks a free slot, and the handler skips those, because kill would take such a
    // number for a whole process group.
    if (slot <= 0) {
      slot = child;
      return true;
    }
  }
  return false;
}

void forget_child(pid_t child) {
  InterruptsHeld held;
  for (pid_t& slot : children) {
    if (slot == child)
      slot = 0;
  }
}

bool guard_file(const std::filesystem::path& file) {
  // A path of PATH_MAX characters would leave no room for the terminating null that the copy below
  // includes.
  if (file.native().size() >= PATH_MAX)
    return false;
  InterruptsHeld held;
  for (char* slot : files) {
    if (slot[0] == '\0') {
      std::memcpy(slot, file.c_str(), file.native().size() + 1);
      return true;
    }
  }
  return false;
}

void forget_file(const std::filesystem::path& file) {
  InterruptsHeld held;
  for (char* slot : files) {
    if (file.native() == slot)
      slot[0] = '\0';
  }
}

}  // namespace record
