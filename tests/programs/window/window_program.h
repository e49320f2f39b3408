// The built velmarin as the end-to-end window tests run it: where it and its pictures are, and a
// shell script run in an X server of its own. Each test program defines VELMARIN_WINDOW_PATH,
// VELMARIN_RUNTIME_DIR and VELMARIN_XWININFO (empty without xwininfo).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/own_x_server.h"
#include "tests/support/program_run.h"

namespace window_program {

inline const std::filesystem::path runtime_dir = VELMARIN_RUNTIME_DIR;
inline const std::string xwininfo = VELMARIN_XWININFO;
inline const std::string window_path = VELMARIN_WINDOW_PATH;

// The variables through which SDL could find some display.
inline const std::vector<std::string> display_variables = {"DISPLAY", "WAYLAND_DISPLAY",
                                                           "SDL_VIDEODRIVER"};

// velmarin with `args`, in the pictures' folder, where it can find no display.
inline program_run::ProgramResult run_without_display(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {window_path};
  argv.insert(argv.end(), args.begin(), args.end());
  return program_run::run_program(argv, runtime_dir, display_variables);
}

// Runs a shell script in an X server of its own, in `directory`. The sanitized window checks for
// leaks at its end like every test program.
inline program_run::ProgramResult run_script_in_xvfb(const std::string& script,
                                                     const std::filesystem::path& directory) {
  return program_run::run_program(own_x_server::run_script(script), directory, display_variables);
}

// velmarin itself in an X server of its own, in `directory`.
inline program_run::ProgramResult run_in_xvfb(const std::filesystem::path& directory) {
  return program_run::run_program(own_x_server::run({window_path}), directory, display_variables);
}

}  // namespace window_program
