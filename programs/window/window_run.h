// The window's run: the demo on a virtual PC whose retraces come from the real clock, 70.086 a
// second whatever the display's refresh; the presenter decides which of them reach the display
// and when. The window lives while the machine is in mode 13h; the farewell text goes to standard
// output, the timing report (--stats) to standard error.
//
// A seek (frontend/seek_request.h) unwinds the demo's run from the key's handler and starts a
// fresh machine, which replays the plain run on virtual time up to the retrace asked for and goes
// on in real time from there: screen, palette and the demo's state are then exactly the plain
// run's at that retrace.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/host/virtual_pc.h"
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
  std::unique_ptr<host::VirtualPc> pc_;  // a fresh one for every seek
  // The plain run's keys (its automatic Escape) while replaying, and on from the retrace reached
  // when that Escape is already under way there.
  std::unique_ptr<frontend::KeyPlayer> replay_keys_;
  bool keys_follow_ = false;
  Place place_;           // the window's own: the state entered last and the retraces begun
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
