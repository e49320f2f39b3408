// The run's wiring: hooks to the presenter and the event pump, the window's own keys, the report.
#include "programs/window/window_run.h"

#include <SDL2/SDL.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

#include "frame/pc_layout.h"
#include "programs/frontend/demo_run.h"
#include "programs/frontend/moment_time.h"
#include "programs/frontend/run_states.h"
#include "programs/frontend/seek_rule.h"
#include "programs/frontend/standard_streams.h"
#include "programs/window/exit_signals.h"
#include "programs/window/place_file.h"
#include "programs/window/screenshot.h"

namespace window {
namespace {

uint64_t steady_ns() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// Whole milliseconds wait for a window event (SDL sleeps in the X connection's select); the
// rest of a millisecond is slept.
void wait_for_event(uint64_t ns) {
  constexpr uint64_t ns_per_ms = 1'000'000;
  if (ns >= ns_per_ms)
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint64_t>(ns / ns_per_ms, 1000)));
  else
    std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
}

int refresh_of_first_display() {
  SDL_DisplayMode mode{};
  return SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
}

}  // namespace

WindowRun::WindowRun(const WindowOptions& options, bool software, std::optional<std::string> opengl,
                     StartPlan start)
    : options_(options),
      clock_(steady_ns, wait_for_event),
      plain_run_(std::move(start.run)),
      start_frame_(start.frame),
      out_(frontend::checked_standard_output()),
      presenter_(display_, clock_, stats_),
      events_({[this](const frontend::ActionName& action) { player_key(action); },
               [this] { presenter_.redraw(); }, [this] { closing_ = true; },
               [this](uint8_t code) { pc_->key_event(code); }}),
      opengl_(std::move(opengl)) {
  setup_.fullscreen = options.fullscreen;
  setup_.software = software;
  int refresh = refresh_of_first_display();
  mode_ = options.present.value_or(refresh > 0 ? PresentMode::vsync : PresentMode::latest);
  setup_.vsync = mode_ == PresentMode::vsync && !software;
  clock_.set_wake_time([this] { return presenter_.wake_ns(); });
  if (options.paused)
    clock_.toggle_pause();
}

int WindowRun::run() {
  int exit_code = frontend::play_seeking(Seek{start_frame_},
                                         [this](const Seek& seek) { return play_from(seek); });
  save_place();
  if (options_.stats)
    std::fputs(stats_.report(program, how_presented()).c_str(), stderr);
  // Standard output refused the farewell: the run did not do what it was asked.
  if (!frontend::standard_output_written(program) && exit_code == 0)
    return frontend::exit_output_failed;
  return exit_code;
}

// A fresh machine: demo_main gives every record its start value, so the run is the plain run's.
int WindowRun::play_from(const Seek& seek) {
  replay_keys_.reset();
  pc_.reset();
  pc_ = std::make_unique<host::VirtualPc>(clock_, options_.directory, out_, stderr);
  keys_follow_ = false;
  if (plain_run_ && !seek.scroller_runs_on) {
    replay_keys_ = std::make_unique<frontend::KeyPlayer>(std::vector<frontend::KeyPress>{}, *pc_);
    keys_follow_ = automatic_escape_pressed(*plain_run_, seek.frame);
  }
  place_ = Place{};
  pc_->hooks.mode_set = [this](uint8_t mode) { switch_display(mode); };
  pc_->hooks.retrace_started = [this](uint64_t frame) { retrace_started(frame); };
  pc_->hooks.state_entered = [this](uint64_t frame, const char* state) {
    state_entered(frame, state);
  };
  pc_->hooks.idle = [this] {
    if (take_report_request()) {
      std::fputs(stats_.report(program, how_presented()).c_str(), stderr);
      std::fflush(stderr);
    }
    forward_end_signal();
    events_.pump();
    presenter_.idle();
    display_.update_pointer(clock_.host_ns());
    if (note_until_ns_ && clock_.host_ns() >= *note_until_ns_) {
      note_until_ns_.reset();
      if (!clock_.paused())
        display_.show_note("");
    }
  };
  if (display_.is_open()) {
    // The picture on display is the old run's: the presenter starts again with none.
    presenter_.stop();
    presenter_.start(mode_, refresh_hz(), setup_.vsync);
    stats_.seeked();
  }
  clock_.replay_to(seek.frame);
  if (seek.frame == 0)
    seek_landed();  // the start has no retrace's picture to wait for
  return frontend::run_demo(*pc_, program);
}

void WindowRun::retrace_started(uint64_t frame) {
  place_.frame = frame;
  if (replay_keys_ && (clock_.replaying() || keys_follow_))
    replay_keys_->retrace_started(frame);
  if (clock_.replaying())
    return;
  presenter_.retrace_started(frame, *pc_);
  if (seek_key_ns_ && !clock_.paused())
    show_note();
  seek_landed();
  if (clock_.paused())
    show_pause();
}

void WindowRun::state_entered(uint64_t frame, const char* state) {
  // Closing the window takes the demo out through its way out: the place stays where it stood.
  if (!(closing_ && std::string_view(state) == frontend::state::quit)) {
    place_.state = state;
    place_.state_frame = frame;
  }
  if (replay_keys_ && (clock_.replaying() || keys_follow_))
    replay_keys_->state_entered(frame, state);
  // A state entered during a retrace shown paused names that retrace as a moment.
  if (!clock_.replaying() && clock_.paused())
    show_pause();
}

// Mode 13h opens the window (only then: a failed picture load never shows one); text mode, as
// the demo sets it on its way out, closes it.
void WindowRun::switch_display(uint8_t mode) {
  if (mode != video_mode_graphics) {
    presenter_.stop();
    display_.close();
    return;
  }
  if (display_.is_open())
    return;  // a seek's fresh run: the window stays
  std::string error;
  if (!display_.open(setup_, &error))
    throw frontend::RunStopped(frontend::exit_bad_usage, error);
  renderer_ = display_.renderer_name();
  presenter_.start(mode_, refresh_hz(), setup_.vsync);
  if (clock_.paused())
    show_pause();
}

// The display's refresh rate for the presenter (and the report).
int WindowRun::refresh_hz() {
  int refresh = display_.refresh_hz();
  refresh_hz_ = refresh > 0 ? refresh : assumed_refresh_hz;
  if (refresh > 0 || mode_ != PresentMode::vsync)
    return refresh_hz_;
  if (!refresh_warned_) {
    std::fprintf(stderr, "%s: the display does not tell its refresh rate; presenting at %d Hz\n",
                 program, assumed_refresh_hz);
    refresh_warned_ = true;
  }
  return assumed_refresh_hz;
}

void WindowRun::player_key(const frontend::ActionName& action) {
  switch (action.kind) {
    case frontend::PlayerAction::fullscreen:
      display_.toggle_fullscreen();
      presenter_.display_changed(refresh_hz());
      break;
    case frontend::PlayerAction::screenshot:
      screenshot();
      break;
    case frontend::PlayerAction::pause:
      clock_.toggle_pause();
      if (clock_.paused())
        show_pause();
      else
        show_note();
      break;
    case frontend::PlayerAction::retrace_on:
      clock_.step();  // only while paused
      break;
    case frontend::PlayerAction::retrace_back:
      if (clock_.paused() && plain_run_) {
        if (std::optional<Seek> seek = step_back(*plain_run_, place_))
          seek_to(*seek);
      }
      break;
    case frontend::PlayerAction::look:
    case frontend::PlayerAction::escape:
      break;  // the picture's look is the presenter's; Escape never comes here
    default:
      // Without a map of the plain run there is nowhere to seek to.
      if (!plain_run_)
        break;
      if (std::optional<uint64_t> target =
              frontend::seek_target(action, plain_frame(*plain_run_, place_), *plain_run_))
        seek_to(Seek{*target});
  }
}

// For --stats: the seek under way, if any, has reached its picture.
void WindowRun::seek_landed() {
  if (!seek_key_ns_)
    return;
  stats_.seek_landed(clock_.host_ns() - *seek_key_ns_);
  seek_key_ns_.reset();
}

void WindowRun::seek_to(const Seek& seek) {
  seek_key_ns_ = clock_.host_ns();
  throw seek;
}

// "4:31, Writer: page 2": where the window stands, as the page's bar shows it.
std::string WindowRun::where() const {
  if (!plain_run_)
    return frontend::time_text(place_.frame);
  uint64_t frame = plain_frame(*plain_run_, place_);
  std::string text = frontend::time_text(frame);
  if (const frontend::Chapter* chapter = plain_run_->chapter_at(frame))
    text += ", " + chapter->title;
  return text;
}

void WindowRun::show_pause() {
  std::string retrace = "retrace " + std::to_string(place_.frame);
  if (!place_.state.empty())
    retrace += ", " + place_.state;
  display_.show_paused_at(where() + " (" + retrace + ")");
}

// The time and chapter for a few seconds after a seek or a resume.
void WindowRun::show_note() {
  display_.show_note(where());
  note_until_ns_ = clock_.host_ns() + note_ns;
}

// The picture on display; before the first present (of the run or after a seek) the one waiting
// for its vblank, or else the screen as it stands.
void WindowRun::screenshot() {
  const Picture& shown = presenter_.shown().frame != 0 ? presenter_.shown() : presenter_.waiting();
  bool any = shown.frame != 0;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  ScreenshotFiles files;
  std::string error;
  std::error_code failure;
  std::filesystem::path folder = std::filesystem::current_path(failure);
  if (failure)
    folder = ".";
  bool written = write_screenshot(folder, local, any ? shown.frame : pc_->retraces(),
                                  any ? shown.screen.data() : pc_->screen(),
                                  any ? shown.dac : pc_->dac(), &files, &error);
  if (written)
    std::fprintf(stderr, "%s: screenshot %s (at 4:3 to share: %s)\n", program, files.exact.c_str(),
                 files.square.c_str());
  else
    std::fprintf(stderr, "%s: no screenshot: %s\n", program, error.c_str());
}

// For scripts that reopen the window where it was: one line, the MOMENT and "paused" if it was.
void WindowRun::save_place() const {
  if (!options_.save_place || !plain_run_)
    return;
  std::string line = place_moment(*plain_run_, place_) + (clock_.paused() ? " paused\n" : "\n");
  std::string error;
  if (!write_place_file(*options_.save_place, line, &error))
    std::fprintf(stderr, "%s: cannot save the place: %s\n", program, error.c_str());
}

std::string WindowRun::how_presented() const {
  std::string how = mode_ == PresentMode::vsync ? "vsync at " + std::to_string(refresh_hz_) + " Hz"
                                                : std::string("latest, no vsync");
  if (refresh_warned_)
    how += " (assumed)";
  how += ", " + (renderer_.empty() ? std::string("no") : renderer_) + " renderer";
  return opengl_ ? how + "; the machine's OpenGL: " + *opengl_ : how;
}

}  // namespace window
