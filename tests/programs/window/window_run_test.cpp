// velmarin end to end: in an X server of its own when Xvfb is there, and with no display.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>

#include "files/indexed_png.h"

#include "tests/programs/window/window_program.h"
#include "tests/support/own_x_server.h"
#include "tests/support/program_run.h"
#include "tests/support/window_keys.h"

namespace {

using program_run::ProgramResult;
using program_run::read_file;
using program_run::split_lines;
using program_run::TemporaryFolder;

using window_program::display_variables;
using window_program::run_in_xvfb;
using window_program::run_script_in_xvfb;
using window_program::runtime_dir;
using window_program::window_path;
using window_program::xwininfo;

const std::string pointer_shown = VELMARIN_POINTER_SHOWN;
const std::string window_shown = "xwininfo -root -tree | grep -q '\"Velmarin\"'";

std::string farewell_text() {
  return program_run::host_text(VELMARIN_FAREWELL_FILE);
}

// The screenshot files in `folder`, by name.
std::vector<std::string> screenshots_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".png")
      names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The demo runs until Escape, the ball scroller included, so the whole path is shown by pressing
// it once the window is up, during the logo (the one test that waits out the logo's 21 s: an
// Escape then is kept until the scroller's first frame) (xdotool, through the X server's test
// extension): the press waits at the interrupt controller until the first scene that polls for it,
// which quits at once. The press is repeated until the demo has ended, in case one reached the
// window before it had focus.
TEST(WindowRun, EscapeEndsTheRunWithTheFarewellText) {
  if (!own_x_server::available() || xwininfo.empty())
    GTEST_SKIP() << "Xvfb or xwininfo is missing";
  window_keys::KeyPresses presses;
  presses.launch = VELMARIN_WINDOW_PATH;
  presses.window_shown = window_shown;
  presses.window_search = "--name '^Velmarin$'";
  presses.keys = "Escape";
  ProgramResult result =
      program_run::run_program(own_x_server::run_script(window_keys::press_until_exit(presses)),
                               runtime_dir, display_variables);
  if (result.exit_code == window_keys::no_xdotool)
    GTEST_SKIP() << "xdotool is not installed";
  ASSERT_NE(result.exit_code, window_keys::ended_before_shown)
      << "the demo ended before its window showed: " << result.err;
  ASSERT_NE(result.exit_code, window_keys::still_running) << "Escape did not end the demo";
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, farewell_text());
}

// Closing the window (SDL turns SIGTERM into the same quit event as the close button) once it
// is up ends the demo through its way out, with the farewell text.
TEST(WindowRun, ClosingTheWindowEndsWithTheFarewellText) {
  if (!own_x_server::available() || xwininfo.empty())
    GTEST_SKIP() << "Xvfb or xwininfo is missing";
  const std::string close_when_shown = window_keys::launch_until_shown(window_path, window_shown) +
                                       "kill -TERM $pid\n"
                                       "wait $pid\n";
  ProgramResult result = program_run::run_program(own_x_server::run_script(close_when_shown),
                                                  runtime_dir, display_variables);
  ASSERT_NE(result.exit_code, window_keys::ended_before_shown)
      << "the demo ended before its window showed: " << result.err;
  EXPECT_EQ(result.exit_code, 0) << "ended by the demo, not by the signal:\n" << result.err;
  EXPECT_EQ(result.out, farewell_text());
}

TEST(WindowRun, AMissingPictureEndsWithCode1AndNoWindow) {
  if (!own_x_server::available())
    GTEST_SKIP() << "Xvfb is not installed";
  TemporaryFolder pictures;
  program_run::copy_pictures(runtime_dir, pictures.path(), 7);
  ProgramResult result = run_in_xvfb(pictures.path());
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "");
  std::vector<std::string> lines = split_lines(result.err);
  ASSERT_EQ(lines.size(), 1u) << result.err;
  EXPECT_NE(lines[0].find("velmarin.007"), std::string::npos) << lines[0];
}

// The number on the report's line that starts with `label`, or -1.
long long report_count(const std::string& report, const std::string& label) {
  for (const std::string& line : split_lines(report)) {
    size_t at = line.find_first_not_of(' ');
    if (at != std::string::npos && line.compare(at, label.size(), label) == 0)
      return std::stoll(line.substr(at + label.size()));
  }
  return -1;
}

// The window answers its signals from its first moment: a SIGUSR1 while it is still setting up
// gives a report instead of killing it, and SIGHUP ends it as SIGTERM and closing do, the place
// saved. The script waits until the process catches SIGHUP and SIGUSR1 (its SigCgt mask), which a
// window that installs its handlers only once the run is set up never shows in time.
TEST(WindowRun, SignalsFromTheFirstMomentAreAnsweredAndSaveThePlace) {
  if (!own_x_server::available() || xwininfo.empty())
    GTEST_SKIP() << "Xvfb or xwininfo is missing";
  TemporaryFolder folder;
  const std::string script =
      window_path + " --dir " + runtime_dir.string() +
      " --start television --save-place place.txt 2>err.txt & pid=$!\n"
      "caught=0\n"
      "for i in $(seq 300); do\n"
      "  mask=$(awk '/^SigCgt/ {print $2}' /proc/$pid/status 2>/dev/null)\n"
      "  [ -n \"$mask\" ] && [ $(( 0x$mask & 0x201 )) -eq $(( 0x201 )) ] && { caught=1; break; }\n"
      "  sleep 0.01\n"
      "done\n"
      "[ $caught = 1 ] || { echo 'SIGHUP and SIGUSR1 not caught in 3 s' >&2; kill -KILL $pid; exit "
      "90; }\n"
      "kill -USR1 $pid\n"
      "until " +
      window_shown +
      "; do\n"
      "  kill -0 $pid 2>/dev/null || break\n"
      "  sleep 0.1\n"
      "done\n"
      "kill -HUP $pid\n"
      "wait $pid; status=$?\n"
      "cat err.txt >&2\n"
      "exit $status\n";
  ProgramResult result = run_script_in_xvfb(script, folder.path());
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, farewell_text());
  EXPECT_NE(result.err.find("velmarin: timing of the run"), std::string::npos) << result.err;
  std::string place = program_run::read_file(folder.path() / "place.txt");
  EXPECT_TRUE(place.starts_with("television")) << place;
}

// SIGUSR1 asks a running window for its timing report so far (a show left running for hours is
// watched that way): each signal gives one whole report, a later one counting on from an earlier
// one, and the run goes on to its normal end.
TEST(WindowRun, SigUsr1PrintsTheTimingReportSoFar) {
  if (!own_x_server::available() || xwininfo.empty())
    GTEST_SKIP() << "Xvfb or xwininfo is missing";
  // Each signal waits for its report (a loaded machine may take a while to answer), so that two
  // signals never meet in one.
  TemporaryFolder folder;
  const std::string wait_for_report =
      "for i in $(seq 200); do\n"
      "  [ \"$(grep -c 'timing of the run' err.txt)\" -ge $n ] && break\n"
      "  sleep 0.1\n"
      "done\n";
  const std::string script =
      window_keys::launch_until_shown(window_path + " --dir " + runtime_dir.string() + " 2>err.txt",
                                      window_shown) +
      "kill -USR1 $pid; n=1\n" + wait_for_report + "sleep 0.5; kill -USR1 $pid; n=2\n" +
      wait_for_report +
      "kill -TERM $pid\n"
      "wait $pid; status=$?\n"
      "cat err.txt >&2\n"
      "exit $status\n";
  ProgramResult result = run_script_in_xvfb(script, folder.path());
  ASSERT_NE(result.exit_code, window_keys::ended_before_shown)
      << "the demo ended before its window showed: " << result.err;
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, farewell_text());
  std::vector<std::string> reports;
  for (const std::string& line : split_lines(result.err)) {
    if (line.rfind("velmarin: timing of the run", 0) == 0)
      reports.emplace_back();
    if (!reports.empty())
      reports.back() += line + "\n";
  }
  ASSERT_EQ(reports.size(), 2u) << "one report a signal, none at the end without --stats:\n"
                                << result.err;
  long long first = report_count(reports[0], "retraces");
  long long second = report_count(reports[1], "retraces");
  // The window shows before its first retrace, so a loaded machine may answer the first signal
  // at retrace 0; each report is whole, and a later one counts on from an earlier one.
  EXPECT_GE(first, 0) << reports[0];
  EXPECT_GE(second, first) << "a later report counts on from an earlier one:\n" << result.err;
  for (const std::string& report : reports) {
    for (const char* label : {"presented", "unchanged", "dropped", "late"})
      EXPECT_GE(report_count(report, label), 0) << "a whole report, " << label << " included";
  }
}

// Keys the demo never sees: P pauses, F12 writes the picture on display, the full stop steps one
// retrace; while paused, the picture stands still. Screenshots go into the current folder. From
// the scroller, whose Escape at the end quits at once.
//
// A demo that had fallen behind its clock when P came catches up with the paused clock first, and
// a loaded machine can take its time over that and over each step's present; so the script takes
// screenshots until two a second apart agree, then after each step until the picture has moved.
TEST(WindowRun, PauseStepsAndScreenshotsAreTheWindowsOwnKeys) {
  if (!own_x_server::available() || xwininfo.empty())
    GTEST_SKIP() << "Xvfb or xwininfo is missing";
  TemporaryFolder folder;
  const std::string keys = R"sh(
key() { xdotool search --name '^Velmarin' windowfocus --sync key $1 >/dev/null 2>&1; }
shots() { ls | grep -c '[.]png$'; }
# F12, and the retrace of the screenshot it writes (0 for none)
shot() {
  before=$(shots); key F12; waited=0
  until [ "$(shots)" -gt "$before" ]; do
    waited=$((waited + 1)); [ $waited -gt 100 ] && { echo "F12 wrote no screenshot" >&2; echo 0; return; }
    sleep 0.1
  done
  ls -t -- *.png | head -n 1 | sed 's/.*-frame-0*\([0-9][0-9]*\).*/\1/'
}
# After a step: screenshots until the picture is no longer retrace $1's.
moved_from() {
  tries=0; frame=$(shot)
  while [ "$frame" -eq "$1" ] && [ $tries -lt 20 ]; do
    tries=$((tries + 1)); sleep 0.5; frame=$(shot)
  done
  echo "$frame"
}
key p
earlier=$(shot); sleep 1; later=$(shot); tries=0
while [ "$earlier" -ne "$later" ] && [ $tries -lt 10 ]; do
  tries=$((tries + 1)); earlier=$later; sleep 1; later=$(shot)
done
echo "stood at $earlier" >&2; echo "a second later at $later" >&2
key period; first=$(moved_from "$later"); echo "first step at $first" >&2
key period; second=$(moved_from "$first"); echo "second step at $second" >&2
xwininfo -root -tree | grep -q '"Velmarin (paused' && echo 'paused while stepping' >&2
key p
)sh";
  const std::string script =
      "command -v xdotool >/dev/null || exit 98\n" +
      window_keys::launch_until_shown(
          window_path + " --dir '" + runtime_dir.string() + "' --start stage-b", window_shown) +
      "sleep 1\n" + keys +
      "tries=0\n"
      "while kill -0 $pid 2>/dev/null && [ $tries -lt 90 ]; do\n"
      "  tries=$((tries + 1)); key Escape; sleep 0.5\n"
      "done\n"
      "wait $pid\n";
  ProgramResult result = run_script_in_xvfb(script, folder.path());
  if (result.exit_code == 98)
    GTEST_SKIP() << "xdotool is not installed";
  ASSERT_NE(result.exit_code, window_keys::ended_before_shown)
      << "the demo ended before its window showed: " << result.err;
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, farewell_text());
  EXPECT_NE(result.err.find("paused while stepping"), std::string::npos)
      << "the title says the demo is paused:\n"
      << result.err;

  long long stood = report_count(result.err, "stood at ");
  EXPECT_GT(stood, 0) << result.err;
  EXPECT_EQ(report_count(result.err, "a second later at "), stood)
      << "paused: the same retrace a second later:\n"
      << result.err;
  EXPECT_EQ(report_count(result.err, "first step at "), stood + 1) << "one step, one retrace:\n"
                                                                   << result.err;
  EXPECT_EQ(report_count(result.err, "second step at "), stood + 2) << result.err;

  // Each F12 writes the exact picture and its 4:3 copy of square pixels, both named.
  std::vector<std::string> shots = screenshots_in(folder.path());
  ASSERT_GE(shots.size(), 8u) << result.err;
  for (const std::string& shot : shots) {
    EXPECT_NE(result.err.find((folder.path() / shot).string()), std::string::npos)
        << "standard error names " << shot << ":\n"
        << result.err;
    bool square = shot.ends_with("-1600x1200.png");
    if (!square) {
      std::string copy = shot.substr(0, shot.size() - 4) + "-1600x1200.png";
      EXPECT_TRUE(std::filesystem::exists(folder.path() / copy)) << shot << " has its copy";
    }
    if (square) {  // in the CRT look, the window's default: true colour
      png_image image{};
      image.version = PNG_IMAGE_VERSION;
      ASSERT_TRUE(png_image_begin_read_from_file(&image, (folder.path() / shot).c_str())) << shot;
      EXPECT_EQ(image.width, 1600u) << shot;
      EXPECT_EQ(image.height, 1200u) << shot;
      png_image_free(&image);
      continue;
    }
    png_io::IndexedImage image;
    std::string error;
    ASSERT_TRUE(png_io::read_indexed_png(folder.path() / shot, &image, &error)) << error;
    EXPECT_EQ(image.width, 320) << shot;
    EXPECT_EQ(image.height, 200) << shot;
  }
}

// --stats accounts for every retrace the window saw: presented, unchanged or dropped. How many
// are presented depends on how busy the machine is; under vsync at the 60 Hz assumed for Xvfb,
// at least one changed picture in seven cannot be shown.
TEST(WindowRun, TheTimingReportAccountsForEveryRetrace) {
  if (!own_x_server::available() || xwininfo.empty())
    GTEST_SKIP() << "Xvfb or xwininfo is missing";
  struct Case {
    std::string options;
    std::string how;  // how the report says the frames went out
  };
  // Xvfb offers no direct rendering, so the automatic choice is the window surface.
  const Case cases[] = {
      {"--present latest", "latest, no vsync, software (window surface) renderer)"},
      {"--present vsync", "vsync at 60 Hz (assumed), software (window surface) renderer)"},
      // OpenGL (Mesa's, in Xvfb) draws the look itself.
      {"--present latest --renderer accelerated", "latest, no vsync, opengl shader renderer)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const std::string script =
        window_keys::launch_until_shown(window_path + " --stats " + c.options, window_shown) +
        "sleep 3\n"
        "kill -TERM $pid\n"
        "wait $pid\n";
    ProgramResult result = run_script_in_xvfb(script, runtime_dir);
    ASSERT_NE(result.exit_code, window_keys::ended_before_shown)
        << "the demo ended before its window showed: " << result.err;
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, farewell_text());
    EXPECT_NE(result.err.find("velmarin: timing of the run (" + c.how), std::string::npos)
        << result.err;
    for (const char* label : {"retraces", "presented", "unchanged", "dropped", "late"})
      EXPECT_NE(report_count(result.err, label), -1) << "no line for " << label << ":\n"
                                                     << result.err;
    long long retraces = report_count(result.err, "retraces");
    long long presented = report_count(result.err, "presented");
    long long unchanged = report_count(result.err, "unchanged");
    long long dropped = report_count(result.err, "dropped");
    long long late = report_count(result.err, "late");
    EXPECT_GT(presented, 0) << result.err;
    EXPECT_EQ(presented + unchanged + dropped, retraces) << result.err;
    EXPECT_LE(late, presented) << result.err;
    if (c.options == "--present vsync") {
      EXPECT_GT(dropped, (presented + dropped) / 20) << result.err;
    }
  }
}

// The mouse pointer over the window hides once it stands still and shows again when it moves.
// Each state is waited for (a loaded machine may take its time), and said on standard error.
TEST(WindowRun, ThePointerHidesWhenStillAndShowsWhenMoved) {
  if (!own_x_server::available() || xwininfo.empty() || pointer_shown.empty())
    GTEST_SKIP() << "Xvfb, xwininfo or XFixes is missing";
  const std::string script =
      "command -v xdotool >/dev/null || exit 98\n"
      "pointer() {\n"
      "  tries=0\n"
      "  until [ \"$('" +
      pointer_shown +
      "')\" = $1 ]; do\n"
      "    tries=$((tries + 1)); [ $tries -gt 200 ] && { echo \"pointer never $1\" >&2; return; }\n"
      "    sleep 0.1\n"
      "  done\n"
      "  echo \"pointer $1\" >&2\n"
      "}\n" +
      window_keys::launch_until_shown(window_path, window_shown) +
      // The window is centred on the server's 1024 x 768 screen.
      "xdotool mousemove 500 400; pointer shown\n"
      "pointer hidden\n"
      "xdotool mousemove 510 410; pointer shown\n"
      "kill -TERM $pid\n"
      "wait $pid\n";
  ProgramResult result = run_script_in_xvfb(script, runtime_dir);
  if (result.exit_code == 98)
    GTEST_SKIP() << "xdotool is not installed";
  ASSERT_NE(result.exit_code, window_keys::ended_before_shown)
      << "the demo ended before its window showed: " << result.err;
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::vector<std::string> said;
  for (const std::string& line : split_lines(result.err)) {
    if (line.starts_with("pointer "))
      said.push_back(line);
  }
  EXPECT_EQ(said, (std::vector<std::string>{"pointer shown", "pointer hidden", "pointer shown"}))
      << result.err;
}

// With standard output closed, the next descriptor opened would be 1: the X connection would then
// receive the farewell text, and the end would hang on the broken connection. From the scroller,
// whose Escape ends the demo at once.
TEST(WindowRun, AClosedStandardOutputNeitherBreaksTheDisplayNorHangs) {
  if (!own_x_server::available() || xwininfo.empty())
    GTEST_SKIP() << "Xvfb or xwininfo is missing";
  window_keys::KeyPresses presses;
  presses.launch = "timeout 120 " + window_path + " --start stage-b >&-";
  presses.window_shown = window_shown;
  presses.window_search = "--name '^Velmarin$'";
  presses.keys = "Escape";
  ProgramResult result = run_script_in_xvfb(window_keys::press_until_exit(presses), runtime_dir);
  if (result.exit_code == window_keys::no_xdotool)
    GTEST_SKIP() << "xdotool is not installed";
  ASSERT_NE(result.exit_code, window_keys::ended_before_shown) << result.err;
  EXPECT_NE(result.exit_code, 124) << "hung at the end";
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err.find("X Error"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("XIO"), std::string::npos) << result.err;
}

// The X server going away mid-run is neither a failed picture load (1) nor Xlib's report.
TEST(WindowRun, LosingTheDisplayExitsWithCode6) {
  if (!own_x_server::available() || xwininfo.empty())
    GTEST_SKIP() << "Xvfb or xwininfo is missing";
  TemporaryFolder folder;
  const std::string script =
      window_keys::launch_until_shown(
          window_path + " --dir '" + runtime_dir.string() + "' --start stage-b", window_shown) +
      "sleep 1\n"
      "kill $OWN_X_SERVER_PID\n"
      "wait $pid\n";
  ProgramResult result = program_run::run_program(
      own_x_server::run({"timeout", "120", "sh", "-c", script}), folder.path(), display_variables);
  ASSERT_NE(result.exit_code, window_keys::ended_before_shown)
      << "the demo ended before its window showed: " << result.err;
  EXPECT_EQ(result.exit_code, 6) << result.err;
  EXPECT_EQ(result.out, "");
  std::vector<std::string> lines = split_lines(result.err);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "velmarin: lost the connection to the display") << result.err;
}

// SDL tries its other drivers after X11 (Wayland's library complains of XDG_RUNTIME_DIR on the
// way, and D-Bus keeps an allocation to the end, which the sanitized build does not count as a
// leak): what the user sees is the one line, whatever of the display's variables are set.
TEST(WindowRun, WithoutADisplayItSaysSoInOneLineWithCode2) {
  struct Case {
    std::vector<std::string> environment;
    std::string line;
  };
  const Case cases[] = {
      {{"DISPLAY=:999"}, "velmarin: no display: cannot open the display ':999'"},
      {{"DISPLAY=:999", "XDG_RUNTIME_DIR=/nonexistent"},
       "velmarin: no display: cannot open the display ':999'"},
      {{"WAYLAND_DISPLAY=velmarin-none", "XDG_RUNTIME_DIR=/nonexistent"},
       "velmarin: no display: cannot open the Wayland display 'velmarin-none'"},
      {{}, "velmarin: no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ProgramResult result = program_run::run_program({VELMARIN_WINDOW_PATH}, runtime_dir,
                                                    display_variables, c.environment);
    EXPECT_EQ(result.exit_code, 2) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.line + "\n");
  }
}

TEST(WindowRun, HelpAndBadOptions) {
  ProgramResult help =
      program_run::run_program({VELMARIN_WINDOW_PATH, "--help"}, runtime_dir, display_variables);
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("--present"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");
  // Help that never arrived is a failed run, as any refused output is.
  ProgramResult unwritten =
      program_run::run_program({"sh", "-c", "exec \"$0\" --help >/dev/full", VELMARIN_WINDOW_PATH},
                               runtime_dir, display_variables);
  EXPECT_EQ(unwritten.exit_code, 5) << unwritten.err;
  EXPECT_EQ(unwritten.err, "velmarin: cannot write to standard output: No space left on device\n");
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "velmarin: unknown option '--frobnicate' (try --help)"},
      {{"--present", "often"}, "velmarin: bad presentation 'often' (latest or vsync) (try --help)"},
      {{"--dir", "/nonexistent-folder"}, "velmarin: no folder /nonexistent-folder (try --help)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {VELMARIN_WINDOW_PATH};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ProgramResult result = program_run::run_program(argv, runtime_dir, display_variables);
    EXPECT_EQ(result.exit_code, 2) << c.line;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.line + "\n");
  }
  ProgramResult bad_renderer = program_run::run_program(
      {VELMARIN_WINDOW_PATH}, runtime_dir, display_variables, {"VELMARIN_RENDERER=gpu"});
  EXPECT_EQ(bad_renderer.exit_code, 2);
  EXPECT_EQ(bad_renderer.err,
            "velmarin: bad VELMARIN_RENDERER 'gpu' (auto, software or accelerated) (try --help)\n");
}

}  // namespace
