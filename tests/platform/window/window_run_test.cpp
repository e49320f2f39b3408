// velmarin end to end: in an X server of its own when xvfb-run is there, and with no display.
#include <gtest/gtest.h>

#include "tests/support/program_run.h"
#include "tests/support/window_keys.h"

namespace {

using program_run::ProgramResult;
using program_run::read_file;
using program_run::split_lines;
using program_run::TemporaryFolder;

const std::filesystem::path runtime_dir = VELMARIN_RUNTIME_DIR;
const std::string xvfb_run = VELMARIN_XVFB_RUN;
const std::string xwininfo = VELMARIN_XWININFO;

// The variables through which SDL could find some display.
const std::vector<std::string> display_variables = {"DISPLAY", "WAYLAND_DISPLAY",
                                                    "SDL_VIDEODRIVER"};

// Under the sanitizers, leak checking is off for the windowed run: SDL loads and unloads X11 and
// GL libraries whose own leftovers then show as leaks from unknown modules, which no suppression
// can name. Memory errors are still caught.
ProgramResult run_in_xvfb(const std::filesystem::path& directory) {
  return program_run::run_program(
      {xvfb_run, "-a", "-s", "-screen 0 1024x768x24", VELMARIN_WINDOW_PATH}, directory,
      display_variables, {"LSAN_OPTIONS=detect_leaks=0"});
}

std::string farewell_text() {
  return program_run::host_text(VELMARIN_FAREWELL_FILE);
}

// The demo runs until Escape, the ball scroller included, so the whole path is shown by pressing
// it once the window is up (xdotool, through the X server's test extension): the press waits at
// the interrupt controller until the first scene that polls for it, which quits at once. The
// press is repeated until the demo has ended, in case one reached the window before it had focus.
TEST(WindowRun, EscapeEndsTheRunWithTheFarewellText) {
  if (xvfb_run.empty() || xwininfo.empty())
    GTEST_SKIP() << "xvfb-run or xwininfo is missing";
  window_keys::KeyPresses presses;
  presses.launch = VELMARIN_WINDOW_PATH;
  presses.window_shown = "xwininfo -root -tree | grep -q '\"Velmarin\"'";
  presses.window_search = "--name '^Velmarin$'";
  presses.keys = "Escape";
  ProgramResult result =
      program_run::run_program({xvfb_run, "-a", "-s", "-screen 0 1024x768x24", "sh", "-c",
                                window_keys::press_until_exit(presses)},
                               runtime_dir, display_variables, {"LSAN_OPTIONS=detect_leaks=0"});
  if (result.exit_code == window_keys::no_xdotool)
    GTEST_SKIP() << "xdotool is not installed";
  ASSERT_NE(result.exit_code, window_keys::ended_before_shown)
      << "the demo ended before its window showed";
  ASSERT_NE(result.exit_code, window_keys::still_running) << "Escape did not end the demo";
  EXPECT_NE(result.exit_code, 1) << result.err;
  EXPECT_NE(result.exit_code, 2) << result.err;
  EXPECT_LT(result.exit_code, 128) << "ended by a signal, not by the demo";
  EXPECT_EQ(result.out, farewell_text());
}

// Closing the window (SDL turns SIGTERM into the same quit event as the close button) once it
// is up ends the demo through its way out, with the farewell text.
TEST(WindowRun, ClosingTheWindowEndsWithTheFarewellText) {
  if (xvfb_run.empty() || xwininfo.empty())
    GTEST_SKIP() << "xvfb-run or xwininfo is missing";
  const std::string close_when_shown = std::string(VELMARIN_WINDOW_PATH) +
                                       " & pid=$!\n"
                                       "until xwininfo -root -tree | grep -q '\"Velmarin\"'; do\n"
                                       "  kill -0 $pid 2>/dev/null || exit 99\n"
                                       "  sleep 0.1\n"
                                       "done\n"
                                       "kill -TERM $pid\n"
                                       "wait $pid\n";
  ProgramResult result = program_run::run_program(
      {xvfb_run, "-a", "-s", "-screen 0 1024x768x24", "sh", "-c", close_when_shown}, runtime_dir,
      display_variables, {"LSAN_OPTIONS=detect_leaks=0"});
  ASSERT_NE(result.exit_code, 99) << "the demo ended before its window showed";
  EXPECT_NE(result.exit_code, 1) << result.err;
  EXPECT_NE(result.exit_code, 2) << result.err;
  EXPECT_LT(result.exit_code, 128) << "ended by the signal, not by the demo";
  EXPECT_EQ(result.out, farewell_text());
}

TEST(WindowRun, AMissingPictureEndsWithCode1AndNoWindow) {
  if (xvfb_run.empty())
    GTEST_SKIP() << "xvfb-run is not installed";
  TemporaryFolder pictures;
  program_run::copy_pictures(runtime_dir, pictures.path(), 7);
  ProgramResult result = run_in_xvfb(pictures.path());
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "");
  std::vector<std::string> lines = split_lines(result.err);
  ASSERT_EQ(lines.size(), 1u) << result.err;
  EXPECT_NE(lines[0].find("velmarin.007"), std::string::npos) << lines[0];
}

TEST(WindowRun, WithoutADisplayItExitsWithCode2) {
  ProgramResult result =
      program_run::run_program({VELMARIN_WINDOW_PATH}, runtime_dir, display_variables);
  EXPECT_EQ(result.exit_code, 2) << result.err;
  EXPECT_EQ(result.out, "");
  // Libraries SDL probes may add lines of their own.
  EXPECT_NE(result.err.find("velmarin: no display"), std::string::npos) << result.err;
}

}  // namespace
