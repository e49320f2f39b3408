// velmarin-flashes: plays the whole run on a virtual clock, as the recorder does, and reports the
// worst second of general and of red flashes by WCAG 2.3.1. Exit code 0 when both stay within
// three flashes a second, 1 when either is over, 2 for a bad command line.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host/virtual_pc.h"
#include "programs/frontend/demo_run.h"
#include "programs/frontend/key_player.h"
#include "programs/frontend/picture_folder.h"
#include "tools/flashes/flash_meter.h"

namespace {

// Runs the demo on a virtual PC and measures its screen at each retrace the PC announces. The
// hooks carry the data: the key player hears of a retrace first, then the meter takes the screen
// and the DAC colours as they stand. They must be in place before the run starts, and hold
// references to locals that outlive it. Only after a run that returns 0 are the meter's worst
// seconds printed and turned into the exit code.
constexpr const char* program = "velmarin-flashes";

// "m:ss" of retrace `frame` at the VGA's 70.086 retraces a second.
std::string time_of(uint64_t frame) {
  // The fraction is the inverse of the retrace rate, 125875 / 1796 = 70.086 a second. Retrace 7000
  // falls at 99.877 seconds and prints as "1:39.88".
  double seconds = frame * 1796.0 / 125875.0;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%05.2f", static_cast<int>(seconds / 60),
                seconds - 60 * static_cast<int>(seconds / 60));
  return text;
}

void print_second(const char* kind, const flashes::Second& second) {
  if (second.flashes == 0) {
    std::printf("%s flashes: none over a quarter of a 10-degree field in any second\n", kind);
    return;
  }
  std::printf(
      "%s flashes: worst second %d flash%s over a quarter of a 10-degree field, in the "
      "second ending at retrace %llu (%s)\n",
      kind, second.flashes, second.flashes == 1 ? "" : "es",
      static_cast<unsigned long long>(second.frame), time_of(second.frame).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path folder = ".";
  bool given = false;
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::printf(
        "usage: velmarin-flashes [--dir DIR]\n"
        "Plays the whole run (as velmarin-record does, without keys) and reports its worst\n"
        "second of general and of red flashes by WCAG 2.3.1: flashes over a quarter of a\n"
        "10-degree field (107 x 67 of the 320 x 200 screen at 4:3). Exit code 0 when both stay\n"
        "within 3 a second, 1 when either is over, 2 for a bad command line.\n"
        "  --dir DIR   folder holding the picture files (default: as velmarin-record finds "
        "them)\n");
    return 0;
  }
  if (args.size() == 2 && args[0] == "--dir") {
    folder = args[1];
    given = true;
  } else if (!args.empty()) {
    std::fprintf(stderr, "%s: unknown arguments; see %s --help\n", program, program);
    return frontend::exit_bad_usage;
  }
  if (!frontend::choose_picture_folder(program, given, &folder))
    return frontend::exit_bad_usage;
  host::VirtualClock clock;
  // The farewell text is discarded, which keeps it out of the report on stdout.
  std::FILE* farewell = std::fopen("/dev/null", "w");
  host::VirtualPc pc(clock, folder, farewell, stderr);
  frontend::KeyPlayer keys({}, pc);
  flashes::FlashMeter meter;
  pc.hooks.retrace_started = [&](uint64_t frame) {
    keys.retrace_started(frame);
    meter.add(frame, pc.screen(), pc.dac());
  };
  pc.hooks.state_entered = [&](uint64_t frame, const char* state) {
    keys.state_entered(frame, state);
  };
  // Retrace 0 is given to the key player by hand, before the run; this call does not reach the
  // meter.
  keys.retrace_started(0);
  int code = frontend::run_demo(pc, program);
  if (farewell)
    std::fclose(farewell);
  // A failed run passes on its own code before anything is reported, so a partial measurement is
  // not printed as a verdict.
  if (code != 0)
    return code;
  const flashes::FlashReport& report = meter.report();
  std::printf("%llu retraces (%s)\n", static_cast<unsigned long long>(report.frames),
              time_of(report.frames).c_str());
  print_second("general", report.general);
  print_second("red", report.red);
  std::printf("%s\n", report.passes() ? "passes WCAG 2.3.1: no second over 3 flashes"
                                      : "fails WCAG 2.3.1: a second over 3 flashes");
  return report.passes() ? 0 : 1;
}
