// velmarin: the demo in a window. Retraces come from the real clock, 70.086 a second whatever the
// display's refresh; the presenter decides which of them reach the display and when. The window
// lives while the machine is in mode 13h; the farewell text goes to standard output.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "frame/pc_layout.h"
#include "platform/frontend/demo_run.h"
#include "platform/host/virtual_pc.h"
#include "platform/window/demo_clock.h"
#include "platform/window/display_loss.h"
#include "platform/window/opengl_probe.h"
#include "platform/window/presenter.h"
#include "platform/window/renderer_choice.h"
#include "platform/window/screenshot.h"
#include "platform/window/timing_stats.h"
#include "platform/window/window_display.h"
#include "platform/window/window_events.h"
#include "platform/window/window_options.h"

namespace {

constexpr const char* program = "velmarin";
// Pacing with vsync asked for on a display that does not tell its refresh rate.
constexpr int assumed_refresh_hz = 60;

// A closed descriptor 0-2 would be taken by the next file opened, the X connection included, and
// the farewell text would then go into the X stream. /dev/null takes their place.
void keep_standard_streams() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF)
      open("/dev/null", O_RDWR);
  }
}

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

// SDL falls back to drivers that show nothing when there is no display; those only on request.
bool init_video(std::string* error) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver != "offscreen" && driver != "dummy") || SDL_getenv("SDL_VIDEODRIVER"))
    return true;
  SDL_Quit();
  const char* x_display = SDL_getenv("DISPLAY");
  const char* wayland_display = SDL_getenv("WAYLAND_DISPLAY");
  if (x_display && *x_display)
    *error = std::string("cannot open the display '") + x_display + "'";
  else if (wayland_display && *wayland_display)
    *error = std::string("cannot open the Wayland display '") + wayland_display + "'";
  else
    *error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return false;
}

int refresh_of_first_display() {
  SDL_DisplayMode mode{};
  return SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
}

// Everything the window's run is made of, wired to the machine's hooks.
class WindowRun {
 public:
  WindowRun(const window::WindowOptions& options, bool software)
      : options_(options),
        clock_(steady_ns, wait_for_event),
        pc_(clock_, options.directory, stdout, stderr),
        presenter_(display_, clock_, stats_),
        events_(pc_, {[this](window::HostKey key) { host_key(key); },
                      [this] { presenter_.redraw(); }, [this] { return clock_.paused(); }}) {
    setup_.fullscreen = options.fullscreen;
    setup_.software = software;
    int refresh = refresh_of_first_display();
    mode_ = options.present.value_or(refresh > 0 ? window::PresentMode::vsync
                                                 : window::PresentMode::latest);
    setup_.vsync = mode_ == window::PresentMode::vsync && !software;
    pc_.hooks.mode_set = [this](uint8_t mode) { switch_display(mode); };
    pc_.hooks.retrace_started = [this](uint64_t frame) { presenter_.retrace_started(frame, pc_); };
    pc_.hooks.idle = [this] {
      events_.pump();
      presenter_.idle();
    };
    clock_.set_wake_time([this] { return presenter_.wake_ns(); });
  }

  int run() {
    int exit_code = frontend::run_demo(pc_, program);
    if (options_.stats)
      std::fputs(stats_.report(program, how_presented()).c_str(), stderr);
    return exit_code;
  }

 private:
  // Mode 13h opens the window (only then: a failed picture load never shows one); text mode, as
  // the demo sets it on its way out, closes it.
  void switch_display(uint8_t mode) {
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
  int refresh_hz() {
    int refresh = display_.refresh_hz();
    refresh_hz_ = refresh > 0 ? refresh : assumed_refresh_hz;
    if (refresh > 0 || mode_ != window::PresentMode::vsync)
      return refresh_hz_;
    if (!refresh_warned_) {
      std::fprintf(stderr, "%s: the display does not tell its refresh rate; presenting at %d Hz\n",
                   program, assumed_refresh_hz);
      refresh_warned_ = true;
    }
    return assumed_refresh_hz;
  }

  void host_key(window::HostKey key) {
    switch (key) {
      case window::HostKey::toggle_fullscreen:
        display_.toggle_fullscreen();
        presenter_.display_changed(refresh_hz());
        break;
      case window::HostKey::screenshot:
        screenshot();
        break;
      case window::HostKey::toggle_pause:
        clock_.toggle_pause();
        display_.show_paused(clock_.paused());
        break;
      case window::HostKey::step:
        clock_.step();
        break;
      case window::HostKey::none:
        break;
    }
  }

  // The picture on display, or the screen as it stands before the first present.
  void screenshot() {
    const window::Picture& shown = presenter_.shown();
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
    bool written = window::write_screenshot(folder, local, any ? shown.frame : pc_.retraces(),
                                            any ? shown.screen.data() : pc_.screen(),
                                            any ? shown.dac : pc_.dac(), &file, &error);
    if (written)
      std::fprintf(stderr, "%s: screenshot %s\n", program, file.c_str());
    else
      std::fprintf(stderr, "%s: no screenshot: %s\n", program, error.c_str());
  }

  std::string how_presented() const {
    std::string how = mode_ == window::PresentMode::vsync
                          ? "vsync at " + std::to_string(refresh_hz_) + " Hz"
                          : std::string("latest, no vsync");
    return how + ", " + (renderer_.empty() ? "no" : renderer_) + " renderer";
  }

  window::WindowOptions options_;
  window::DisplaySetup setup_;
  window::PresentMode mode_;
  window::WindowDisplay display_;
  window::TimingStats stats_;
  window::DemoClock clock_;
  host::VirtualPc pc_;
  window::Presenter presenter_;
  window::WindowEvents events_;
  std::string renderer_;
  int refresh_hz_ = assumed_refresh_hz;
  bool refresh_warned_ = false;
};

int usage_error(const std::string& reason) {
  std::fprintf(stderr, "%s: %s (try --help)\n", program, reason.c_str());
  return frontend::exit_bad_usage;
}

// The renderer: the command line's, else VELMARIN_RENDERER's, else chosen by the machine's OpenGL
// (asked before SDL is initialised here).
bool choose_renderer(const window::WindowOptions& options, bool* software, std::string* error) {
  window::RendererChoice choice = options.renderer;
  const char* forced = SDL_getenv("VELMARIN_RENDERER");
  if (!options.renderer_given && forced && !window::parse_renderer_name(forced, &choice)) {
    *error = std::string("bad VELMARIN_RENDERER '") + forced + "' (auto, software or accelerated)";
    return false;
  }
  std::optional<std::string> gl;
  if (choice == window::RendererChoice::automatic)
    gl = window::opengl_renderer();
  *software = window::use_software_renderer(choice, gl);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  keep_standard_streams();
  std::vector<std::string> args(argv + 1, argv + argc);
  window::WindowOptions options;
  std::string error;
  if (!window::parse_window_options(args, &options, &error))
    return usage_error(error);
  if (options.help) {
    std::fputs(window::window_usage().c_str(), stdout);
    return 0;
  }
  std::error_code failure;
  if (!std::filesystem::is_directory(options.directory, failure))
    return usage_error("no folder " + options.directory.string());
  bool software = false;
  if (!choose_renderer(options, &software, &error))
    return usage_error(error);
  if (!init_video(&error)) {
    std::fprintf(stderr, "%s: no display: %s\n", program, error.c_str());
    return frontend::exit_bad_usage;
  }
  window::exit_when_display_lost(program);
  int exit_code = WindowRun(options, software).run();
  SDL_Quit();
  return exit_code;
}
