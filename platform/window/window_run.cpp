// The run's wiring: hooks to the presenter and the event pump, the window's own keys, the report.
#include "platform/window/window_run.h"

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
#include "platform/frontend/demo_run.h"
#include "platform/frontend/standard_streams.h"
#include "platform/window/screenshot.h"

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

// SIGUSR1 asks for the timing report so far, for a show that runs for hours (scripts/soak).
volatile sig_atomic_t report_asked = 0;

void ask_for_report(int) {
  report_asked = 1;
}

void answer_report_signal() {
  struct sigaction action {};
  action.sa_handler = ask_for_report;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &action, nullptr);
}

int refresh_of_first_display() {
  SDL_DisplayMode mode{};
  return SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
}

}  // namespace

WindowRun::WindowRun(const WindowOptions& options, bool software, std::optional<std::string> opengl)
    : options_(options),
      clock_(steady_ns, wait_for_event),
      pc_(clock_, options.directory, frontend::checked_standard_output(), stderr),
      presenter_(display_, clock_, stats_),
      events_(pc_, {[this](HostKey key) { host_key(key); }, [this] { presenter_.redraw(); },
                    [this] { return clock_.paused(); }}),
      opengl_(std::move(opengl)) {
  setup_.fullscreen = options.fullscreen;
  setup_.software = software;
  int refresh = refresh_of_first_display();
  mode_ = options.present.value_or(refresh > 0 ? PresentMode::vsync : PresentMode::latest);
  setup_.vsync = mode_ == PresentMode::vsync && !software;
  pc_.hooks.mode_set = [this](uint8_t mode) { switch_display(mode); };
  pc_.hooks.retrace_started = [this](uint64_t frame) { presenter_.retrace_started(frame, pc_); };
  pc_.hooks.idle = [this] {
    events_.pump();
    presenter_.idle();
    if (report_asked) {
      report_asked = 0;
      std::fputs(stats_.report(program, how_presented()).c_str(), stderr);
      std::fflush(stderr);
    }
  };
  clock_.set_wake_time([this] { return presenter_.wake_ns(); });
}

int WindowRun::run() {
  answer_report_signal();
  int exit_code = frontend::run_demo(pc_, program);
  if (options_.stats)
    std::fputs(stats_.report(program, how_presented()).c_str(), stderr);
  // Standard output refused the farewell: the run did not do what it was asked.
  if (!frontend::standard_output_written(program) && exit_code == 0)
    return frontend::exit_output_failed;
  return exit_code;
}

// Mode 13h opens the window (only then: a failed picture load never shows one); text mode, as
// the demo sets it on its way out, closes it.
void WindowRun::switch_display(uint8_t mode) {
  if (mode != video_mode_graphics) {
    presenter_.stop();
    display_.close();
    return;
  }
  std::string error;
  if (!display_.open(setup_, &error))
    throw frontend::RunStopped(frontend::exit_bad_usage, error);
  renderer_ = display_.renderer_name();
  presenter_.start(mode_, refresh_hz(), setup_.vsync);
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

void WindowRun::host_key(HostKey key) {
  switch (key) {
    case HostKey::toggle_fullscreen:
      display_.toggle_fullscreen();
      presenter_.display_changed(refresh_hz());
      break;
    case HostKey::screenshot:
      screenshot();
      break;
    case HostKey::toggle_pause:
      clock_.toggle_pause();
      display_.show_paused(clock_.paused());
      break;
    case HostKey::step:
      clock_.step();
      break;
    case HostKey::none:
      break;
  }
}

// The picture on display, or the screen as it stands before the first present.
void WindowRun::screenshot() {
  const Picture& shown = presenter_.shown();
  bool any = shown.frame != 0;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::filesystem::path file;
  std::string error;
  std::error_code failure;
  std::filesystem::path folder = std::filesystem::current_path(failure);
  if (failure)
    folder = ".";
  bool written = write_screenshot(folder, local, any ? shown.frame : pc_.retraces(),
                                  any ? shown.screen.data() : pc_.screen(),
                                  any ? shown.dac : pc_.dac(), &file, &error);
  if (written)
    std::fprintf(stderr, "%s: screenshot %s\n", program, file.c_str());
  else
    std::fprintf(stderr, "%s: no screenshot: %s\n", program, error.c_str());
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
