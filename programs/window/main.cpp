// velmarin: the demo in a window. The command line, the standard streams, the display and the
// renderer choice come first; then the run (window_run.h).
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "programs/frontend/demo_run.h"
#include "programs/frontend/picture_folder.h"
#include "programs/frontend/standard_streams.h"
#include "programs/window/display_loss.h"
#include "programs/window/exit_signals.h"
#include "programs/window/place_file.h"
#include "programs/window/renderer_choice.h"
#include "programs/window/window_options.h"
#include "programs/window/window_run.h"

namespace {

constexpr const char* program = window::program;

// SDL and the libraries it tries on the way (Wayland's, D-Bus, Mesa's loader) write their own
// complaints to standard error while it looks for a display and an OpenGL; what matters of them
// comes back through SDL_GetError as one line. Standard error is /dev/null meanwhile.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    saved_ = quiet >= 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
    if (saved_ >= 0)
      dup2(quiet, STDERR_FILENO);
    if (quiet >= 0)
      close(quiet);
  }
  ~QuietStandardError() {
    if (saved_ < 0)
      return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

// SDL falls back to drivers that show nothing when there is no display; those only on request.
bool init_video(std::string* error) {
  {
    QuietStandardError quiet;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      *error = SDL_GetError();
      return false;
    }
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

int usage_error(const std::string& reason) {
  std::fprintf(stderr, "%s: %s (try --help)\n", program, reason.c_str());
  return frontend::exit_bad_usage;
}

// The renderer asked for: the command line's, else VELMARIN_RENDERER's.
bool renderer_asked(const window::WindowOptions& options, window::RendererChoice* choice,
                    std::string* error) {
  *choice = options.renderer;
  const char* forced = SDL_getenv("VELMARIN_RENDERER");
  if (!options.renderer_given && forced && !window::parse_renderer_name(forced, choice)) {
    *error = std::string("bad VELMARIN_RENDERER '") + forced + "' (auto, software or accelerated)";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  window::catch_signals();
  frontend::ensure_standard_streams();
  std::vector<std::string> args(argv + 1, argv + argc);
  window::WindowOptions options;
  std::string error;
  if (!window::parse_window_options(args, &options, &error))
    return usage_error(error);
  if (options.help) {
    std::fputs(window::window_usage().c_str(), frontend::checked_standard_output());
    return frontend::standard_output_written(program) ? 0 : frontend::exit_output_failed;
  }
  if (!frontend::choose_picture_folder(program, options.directory_given, &options.directory))
    return frontend::exit_no_pictures;
  std::error_code failure;
  if (!std::filesystem::is_directory(options.directory, failure))
    return usage_error("no folder " + options.directory.string());
  if (options.save_place &&
      !window::check_place_file(*options.save_place, options.directory, &error))
    return usage_error(error);
  window::StartPlan start;
  if (!window::plan_start(options, &start, &error))
    return usage_error(error);
  window::RendererChoice choice;
  if (!renderer_asked(options, &choice, &error))
    return usage_error(error);
  if (!init_video(&error)) {
    std::fprintf(stderr, "%s: no display: %s\n", program, error.c_str());
    return frontend::exit_bad_usage;
  }
  window::exit_when_display_lost(program);
  // The machine's OpenGL only decides the automatic choice, and is asked only then.
  std::optional<std::string> opengl;
  if (choice == window::RendererChoice::automatic) {
    QuietStandardError quiet;
    opengl = window::opengl_renderer();
  }
  bool software = window::use_software_renderer(choice, opengl);
  int exit_code = window::WindowRun(options, software, opengl, std::move(start)).run();
  SDL_Quit();
  return exit_code;
}
