// The window's run: the demo on a virtual PC whose retraces come from the real clock, 70.086 a
// second whatever the display's refresh; the presenter decides which of them reach the display
// and when. The window lives while the machine is in mode 13h; the farewell text goes to standard
// output, the timing report (--stats) to standard error.
//
// The window plays one machine, through checkpoints (frontend/demo_checkpoints.h): before the
// first picture it replays the plain run on virtual time to its end, taking them. A seek
// (frontend/seek_request.h) unwinds the demo's run from the key's handler, puts the machine back
// at the last checkpoint before the retrace asked for, replays the plain run from there on
// virtual time and goes on in real time: screen, palette and the demo's state are then exactly
// the plain run's at that retrace.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/virtual_pc.h"
#include "programs/frontend/demo_checkpoints.h"
#include "programs/frontend/key_map.h"
#include "programs/frontend/key_player.h"
#include "programs/window/demo_clock.h"
#include "programs/window/presenter.h"
#include "programs/window/seek_targets.h"
#include "programs/window/timing_stats.h"
#include "programs/window/window_display.h"
#include "programs/window/window_events.h"
#include "programs/window/window_options.h"

namespace window {

constexpr const char* program = "velmarin";
// Pacing with vsync asked for on a display that does not tell its refresh rate.
constexpr int assumed_refresh_hz = 60;
// How long the title shows the time and chapter after a seek or a resume.
constexpr uint64_t note_ns = 2'000'000'000;

// Everything the window's run is made of, wired to the machine's hooks. SDL's video must be
// initialised.
class WindowRun {
 public:
  // `software`: draw in software; `opengl`: the machine's OpenGL renderer when it was asked;
  // `start`: the plain run and the retrace to begin at.
  WindowRun(const WindowOptions& options, bool software, std::optional<std::string> opengl,
            StartPlan start);
  // Runs the demo to its end; returns the exit code.
  int run();

 private:
  int play_from(const Seek& seek);
  void take_checkpoints();
  void retrace_started(uint64_t frame);
  void state_entered(uint64_t frame, const char* state);
  void switch_display(uint8_t mode);
  int refresh_hz();
  void player_key(const frontend::ActionName& action);
  [[noreturn]] void seek_to(const Seek& seek);
  void seek_landed();
  std::string where() const;
  void show_pause();
  void show_note();
  void screenshot();
  void save_place() const;
  std::string how_presented() const;

  WindowOptions options_;
  DisplaySetup setup_;
  PresentMode mode_;
  WindowDisplay display_;
  TimingStats stats_;
  DemoClock clock_;
  std::optional<frontend::PlainRun> plain_run_;  // none when the map failed: no seeks then
  uint64_t start_frame_;
  std::FILE* out_;
  std::unique_ptr<host::VirtualPc> pc_;  // one for the window's life, its hooks set once
  std::unique_ptr<frontend::DemoCheckpoints> checkpoints_;
  // The plain run's keys (its automatic Escape) while replaying, and on from the retrace reached
  // when that Escape is already under way there.
  std::unique_ptr<frontend::KeyPlayer> replay_keys_;
  bool keys_follow_ = false;
  Place place_;  // the window's own: the state entered last and the retraces begun
  // What the window's side of the run was at each checkpoint's retrace.
  struct AtCheckpoint {
    Place place;
    std::optional<frontend::KeyPlayer> keys;
  };
  std::map<uint64_t, AtCheckpoint> at_checkpoints_;
  bool checkpoints_taken_ = false;
  bool taking_checkpoints_ = false;  // the replay to the plain run's end is under way
  bool first_play_ = true;
  bool closing_ = false;  // the window was closed (or SIGTERM came): the demo is on its way out
  std::optional<uint64_t> seek_key_ns_;    // when the key of the seek under way came (host time)
  std::optional<uint64_t> note_until_ns_;  // when the title's note goes (host time)
  Presenter presenter_;
  WindowEvents events_;
  std::string renderer_;
  std::optional<std::string> opengl_;
  int refresh_hz_ = assumed_refresh_hz;
  bool refresh_warned_ = false;
};

}  // namespace window
