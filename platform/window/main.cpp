// velmarin: the demo in a window. The command line, the standard streams, the renderer choice and
// the display come first; then the run (window_run.h).
#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/frontend/demo_run.h"
#include "platform/frontend/standard_streams.h"
#include "platform/window/display_loss.h"
#include "platform/window/opengl_probe.h"
#include "platform/window/renderer_choice.h"
#include "platform/window/window_options.h"
#include "platform/window/window_run.h"

namespace {

constexpr const char* program = window::program;

// An X server resets when its last client leaves and turns connections away meanwhile. Under
// xvfb-run the renderer probe is the server's first client, so its leaving can meet this
// connection: a display that is named but cannot be opened is asked again for a second.
constexpr int display_attempts = 20;
constexpr Uint32 display_retry_ms = 50;

enum class VideoStart { started, not_opened, failed };

// SDL falls back to drivers that show nothing when there is no display; those only on request.
VideoStart start_video(std::string* error) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = SDL_GetError();
    return VideoStart::failed;
  }
  std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver != "offscreen" && driver != "dummy") || SDL_getenv("SDL_VIDEODRIVER"))
    return VideoStart::started;
  SDL_Quit();
  const char* x_display = SDL_getenv("DISPLAY");
  const char* wayland_display = SDL_getenv("WAYLAND_DISPLAY");
  if (x_display && *x_display) {
    *error = std::string("cannot open the display '") + x_display + "'";
    return VideoStart::not_opened;
  }
  if (wayland_display && *wayland_display)
    *error = std::string("cannot open the Wayland display '") + wayland_display + "'";
  else
    *error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return VideoStart::failed;
}

bool init_video(std::string* error) {
  for (int attempt = 1;; ++attempt) {
    VideoStart start = start_video(error);
    if (start != VideoStart::not_opened || attempt == display_attempts)
      return start == VideoStart::started;
    SDL_Delay(display_retry_ms);
  }
}

int usage_error(const std::string& reason) {
  std::fprintf(stderr, "%s: %s (try --help)\n", program, reason.c_str());
  return frontend::exit_bad_usage;
}

// The renderer: the command line's, else VELMARIN_RENDERER's, else chosen by the machine's OpenGL
// (asked before SDL is initialised here, and only then), whose name goes into `opengl`.
bool choose_renderer(const window::WindowOptions& options, bool* software,
                     std::optional<std::string>* opengl, std::string* error) {
  window::RendererChoice choice = options.renderer;
  const char* forced = SDL_getenv("VELMARIN_RENDERER");
  if (!options.renderer_given && forced && !window::parse_renderer_name(forced, &choice)) {
    *error = std::string("bad VELMARIN_RENDERER '") + forced + "' (auto, software or accelerated)";
    return false;
  }
  if (choice == window::RendererChoice::automatic)
    *opengl = window::opengl_renderer();
  *software = window::use_software_renderer(choice, *opengl);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  frontend::ensure_standard_streams();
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
  std::filesystem::path place_folder = options.save_place.value_or("").parent_path();
  if (options.save_place && !place_folder.empty() &&
      !std::filesystem::is_directory(place_folder, failure))
    return usage_error("no folder " + place_folder.string() + " for --save-place");
  window::StartPlan start;
  if (!window::plan_start(options, &start, &error))
    return usage_error(error);
  bool software = false;
  std::optional<std::string> opengl;
  if (!choose_renderer(options, &software, &opengl, &error))
    return usage_error(error);
  if (!init_video(&error)) {
    std::fprintf(stderr, "%s: no display: %s\n", program, error.c_str());
    return frontend::exit_bad_usage;
  }
  window::exit_when_display_lost(program);
  int exit_code = window::WindowRun(options, software, opengl, std::move(start)).run();
  SDL_Quit();
  return exit_code;
}
