// The window's command line: where the pictures are, where the demo starts, how frames reach the
// display, which renderer draws them, and what to report at the end.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "programs/look/look.h"

namespace window {

enum class PresentMode {
  latest,  // no vsync: every new retrace's picture at once
  vsync,   // one present per display vblank, the newest retrace that has begun
};

enum class RendererChoice {
  automatic,    // software where the only OpenGL is a software one, else hardware
  software,     // SDL's software renderer on an unaccelerated window surface
  accelerated,  // OpenGL draws the look (SDL's default renderer shows it where it cannot)
};

struct WindowOptions {
  std::filesystem::path directory = ".";
  bool directory_given = false;  // --dir was on the command line
  bool fullscreen = false;
  std::optional<PresentMode> present;  // unset: vsync where the display's refresh is known
  RendererChoice renderer = RendererChoice::automatic;
  bool renderer_given = false;  // --renderer was on the command line
  bool stats = false;
  look::Look look = look::Look::crt;  // --look
  std::optional<std::string> start;   // a MOMENT of the plain run (frontend/run_moments.h)
  bool paused = false;                // start with the demo's clock standing still
  std::optional<std::filesystem::path> save_place;  // where to write the place reached, on exit
  bool help = false;
};

// Reads the arguments after the program name. On a bad command line returns false with a one-line
// reason in `error`; `options` is then unspecified.
bool parse_window_options(const std::vector<std::string>& args, WindowOptions* options,
                          std::string* error);

// The renderer named by VELMARIN_RENDERER's value (auto, software, accelerated); false for any
// other name.
bool parse_renderer_name(const std::string& name, RendererChoice* renderer);

// The usage text: the options and the keys, several lines ending in '\n'.
std::string window_usage();

}  // namespace window
