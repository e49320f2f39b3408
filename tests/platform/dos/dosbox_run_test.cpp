// VELMARIN.COM itself in DOSBox: a missing picture and Escape through the real keyboard path.
#include <gtest/gtest.h>

#include "tests/platform/dos/dosbox_session.h"
#include "tests/support/own_x_server.h"
#include "tests/support/program_run.h"
#include "tests/support/window_keys.h"

namespace {

using program_run::ProgramResult;
using program_run::read_file;
using program_run::TemporaryFolder;

const std::filesystem::path runtime_dir = VELMARIN_RUNTIME_DIR;

// IF ERRORLEVEL N holds for return codes of N and above. DOSBox opens a redirected file even
// when the IF fails, so each file says by its text, not by being there, whether its test held.
const std::vector<std::string> record_error_level = {
    "IF ERRORLEVEL 1 ECHO held > LEVEL1.TXT",
    "IF ERRORLEVEL 2 ECHO held > LEVEL2.TXT",
};

bool level_reached(const std::filesystem::path& drive, int level) {
  std::filesystem::path file = drive / ("LEVEL" + std::to_string(level) + ".TXT");
  return std::filesystem::exists(file) && read_file(file).starts_with("held");
}

class DosboxRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dosbox_ = dosbox_session::find_dosbox();
    if (dosbox_.empty())
      GTEST_SKIP() << "DOSBox is not installed (Debian package dosbox): the DOS build is untested";
    drive_ = folder_.path();
    dosbox_session::copy_program_and_pictures(runtime_dir, "VELMARIN.COM", drive_);
  }

  dosbox_session::Session session() const {
    std::vector<std::string> commands = {"VELMARIN.COM > OUT.TXT"};
    commands.insert(commands.end(), record_error_level.begin(), record_error_level.end());
    return {drive_, commands, dosbox_session::fixed_cycles(VELMARIN_DOSBOX_CYCLES)};
  }

  std::string dosbox_;
  TemporaryFolder folder_;
  std::filesystem::path drive_;
};

TEST_F(DosboxRun, MissingPictureEndsWithReturnCodeOneAndPrintsNothing) {
  std::filesystem::remove(drive_ / "velmarin.007");
  ProgramResult run = dosbox_session::run_headless(dosbox_, session());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(level_reached(drive_, 1));
  EXPECT_FALSE(level_reached(drive_, 2));
  ASSERT_TRUE(std::filesystem::exists(drive_ / "OUT.TXT"));
  EXPECT_EQ(read_file(drive_ / "OUT.TXT"), "");
}

// DOSBox in an X server of its own; xdotool presses keys into its window through the server's
// test extension, so each arrives as a scan code on interrupt 9. The capture build on its virtual
// clock ("/V") plays stage A in a fraction of a second, so the presses come in stage B or later,
// where every Escape ends the run with the farewell (the scroller, the writer and the typewriter
// quit at once, the ball scroller goes on to the final fade); the masked line of stage A is the
// recorder's to test (the opening's run test). "/K" leaves out the capture's own Escape, so a run
// that ends came to its end through the keyboard: without it the ball scroller would run on. The
// presses repeat until DOSBox is gone, in case one came before the window had focus.
TEST_F(DosboxRun, EscapeThroughTheKeyboardQuitsWithTheFarewell) {
  if (!own_x_server::available())
    GTEST_SKIP() << "Xvfb is missing";
  std::filesystem::copy_file(runtime_dir / "VELCAPT.COM", drive_ / "VELCAPT.COM");
  std::vector<std::string> commands = {"VELCAPT.COM /V /K > OUT.TXT"};
  commands.insert(commands.end(), record_error_level.begin(), record_error_level.end());
  std::filesystem::path config = dosbox_session::write_config({drive_, commands, "max", "dynamic"});
  window_keys::KeyPresses presses;
  presses.launch = "'" + dosbox_ + "' -conf '" + config.string() + "'";
  presses.window_shown = "xdotool search --class dosbox >/dev/null 2>&1";
  presses.window_search = "--class dosbox";
  presses.keys = "a Escape";
  presses.settle_seconds = 2;
  ProgramResult run = program_run::run_program(
      own_x_server::run_script(window_keys::press_until_exit(presses), "-noreset"), drive_,
      {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {"SDL_AUDIODRIVER=dummy"});
  if (run.exit_code == window_keys::no_xdotool)
    GTEST_SKIP() << "xdotool is not installed";
  ASSERT_NE(run.exit_code, window_keys::ended_before_shown)
      << "DOSBox ended before its window showed: " << run.err;
  ASSERT_NE(run.exit_code, window_keys::still_running)
      << "Escape did not end the demo within 90 seconds";
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_FALSE(level_reached(drive_, 1)) << "the demo did not return 0";
  EXPECT_EQ(read_file(drive_ / "OUT.TXT"), dosbox_session::dos_text(VELMARIN_FAREWELL_FILE));
  const std::string report = read_file(drive_ / "TIMING.TXT");
  EXPECT_NE(report.find("virtual-clock 1"), std::string::npos) << report;
  EXPECT_NE(report.find("escape-queued 0"), std::string::npos) << report;
}

}  // namespace
