// What a signal that ends the recorder (Ctrl+C, a kill, a closed terminal) must not leave behind:
// encoders still writing, and temporary files. The handler stops and reaps the children first, so
// that none of them creates a file again after it is removed, then removes the files and ends the
// recorder by the same signal. A signal that was ignored when the guard came stays ignored, so
// `nohup` still protects a run. SIGKILL cannot be caught: it leaves the temporaries as they are.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <filesystem>

namespace record {

// Holds the guarded signals back for as long as it lives, so that a file or child made and then
// guarded is never caught in between; a signal that came meanwhile is handled at the end.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  sigset_t before_;
};

// Handlers for SIGINT, SIGTERM and SIGHUP, once; the actions they replace are kept.
void guard_interrupts();
// Puts the kept actions back (a forked worker does this first: the guard is its parent's).
void release_interrupts();

// A child to stop (SIGKILL) and reap, and a file to remove, should a signal end the recorder.
// At most max_guarded_children and max_guarded_files; false when the table is full.
constexpr int max_guarded_children = 160;
constexpr int max_guarded_files = 80;
bool guard_child(pid_t child);
void forget_child(pid_t child);
bool guard_file(const std::filesystem::path& file);
void forget_file(const std::filesystem::path& file);

}  // namespace record
