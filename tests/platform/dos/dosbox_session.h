// Running a DOS program in DOSBox from a test: a folder mounted as drive C:, an [autoexec] that
// runs the given commands there and exits. Fixed cycles keep emulated time the same on every host;
// "max" lets a program that keeps its own time run as fast as DOSBox can emulate it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace dosbox_session {

// The dosbox program on PATH, or "" when DOSBox is not installed.
std::string find_dosbox();

struct Session {
  std::filesystem::path drive;        // mounted as C:, where the commands run
  std::vector<std::string> commands;  // batch lines after "C:"
  std::string cycles;                 // DOSBox's cycles setting: "fixed N" or "max"
  // DOSBox's CPU core: "normal" counts cycles as fixed settings mean them; "dynamic" translates
  // the program's code and runs it several times faster, for runs that keep their own time.
  std::string core = "normal";
};

// The cycles setting for N emulated instructions per millisecond.
std::string fixed_cycles(int cycles);

// Writes dosbox.conf in the session's drive folder and returns its path.
std::filesystem::path write_config(const Session& session);

// Without a display: SDL's dummy video and audio drivers.
program_run::ProgramResult run_headless(const std::string& dosbox, const Session& session);

// Copies the named program and the picture files velmarin.001-011 from `from` into `to`.
void copy_program_and_pictures(const std::filesystem::path& from, const std::string& program,
                               const std::filesystem::path& to);

// A text file as a DOS program prints it: CR LF lines.
std::string dos_text(const std::filesystem::path& file);

}  // namespace dosbox_session
