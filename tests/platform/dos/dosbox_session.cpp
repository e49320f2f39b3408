// DOSBox sessions for the DOS program's tests.
#include "tests/platform/dos/dosbox_session.h"

#include <fstream>

namespace dosbox_session {

std::string find_dosbox() {
  // The shell's own lookup: command -v exits non-zero when PATH holds no such program, which
  // becomes the empty string the tests skip on.
  program_run::ProgramResult found =
      program_run::run_program({"sh", "-c", "command -v dosbox"}, ".");
  if (found.exit_code != 0)
    return "";
  std::vector<std::string> lines = program_run::split_lines(found.out);
  // Guards front(), which is undefined on an empty vector, should the lookup succeed without
  // printing anything.
  return lines.empty() ? "" : lines.front();
}

std::string fixed_cycles(int cycles) {
  return "fixed " + std::to_string(cycles);
}

std::filesystem::path write_config(const Session& session) {
  std::filesystem::path config = session.drive / "dosbox.conf";
  std::ofstream out(config);
  // No sound: the demo makes none, and a host without an audio device must not stop DOSBox.
  out << "[sdl]\nfullscreen=false\noutput=surface\n"
         "[dosbox]\nmachine=svga_s3\nmemsize=16\n"
         "[cpu]\ncore="
      << session.core << "\ncputype=auto\ncycles=" << session.cycles
      << "\n"
         "[mixer]\nnosound=true\n"
         "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
         "[autoexec]\n"
         "mount c \""
      << session.drive.string() << "\"\nC:\n";
  for (const std::string& command : session.commands)
    out << command << "\n";
  // Ends DOSBox after the last command; without it DOSBox would stay at its prompt and the run
  // would not end by itself.
  out << "exit\n";
  // The stream closes as the function returns, so the whole file is written out before a caller
  // starts DOSBox on it.
  return config;
}

program_run::ProgramResult run_headless(const std::string& dosbox, const Session& session) {
  std::filesystem::path config = write_config(session);
  return program_run::run_program({dosbox, "-conf", config.string(), "-noconsole"}, session.drive,
                                  {"DISPLAY", "WAYLAND_DISPLAY"},
                                  {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
}

void copy_program_and_pictures(const std::filesystem::path& from, const std::string& program,
                               const std::filesystem::path& to) {
  // Throws if the target already exists, so `to` must not hold the program yet.
  std::filesystem::copy_file(from / program, to / program);
  program_run::copy_pictures(from, to);
}

std::string dos_text(const std::filesystem::path& file) {
  std::string text;
  // The last line gets its CR LF too.
  for (const std::string& line : program_run::split_lines(program_run::read_file(file)))
    text += line + "\r\n";
  return text;
}

}  // namespace dosbox_session
