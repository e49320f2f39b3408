// velmarin's seeks end to end, in an X server of its own: wherever --start or a key leads, F12's
// screenshot names the retrace asked for and holds the recorder's frame of that retrace, pixel for
// pixel and colour for colour, so the screen, the palette and the demo's state are the plain run's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "files/indexed_png.h"
#include "programs/frontend/moment_time.h"
#include "programs/frontend/run_map.h"

#include "tests/programs/window/window_program.h"
#include "tests/support/own_x_server.h"
#include "tests/support/program_run.h"
#include "tests/support/window_keys.h"

namespace {

using program_run::ProgramResult;
using program_run::TemporaryFolder;

using window_program::display_variables;
using window_program::runtime_dir;
using window_program::window_path;
using window_program::xwininfo;

// Also the paused window's title.
const std::string window_shown = "xwininfo -root -tree | grep -q '\"Velmarin'";

// Shell functions for the scripts, which run in the folder the screenshots go to. Each `shot`
// prints "shot LABEL FRAME" on standard error, FRAME being the retrace its file name gives.
const std::string script_functions = R"sh(
command -v xdotool >/dev/null || exit 98
key() { xdotool search --name '^Velmarin' windowfocus --sync key $1 >/dev/null 2>&1; }
paused_at() {
  xwininfo -root -tree | sed -n 's/.*"Velmarin (paused at [^"]*(retrace \([0-9][0-9]*\).*/\1/p' | head -n 1
}
# Until the paused title names a retrace other than $1.
arrived() {
  tries=0
  while [ "$(paused_at)" = "$1" ] && [ $tries -lt 300 ]; do tries=$((tries + 1)); sleep 0.1; done
}
shots() { ls | grep -c '[.]png$'; }
shot() {
  before=$(shots); key F12; waited=0
  until [ "$(shots)" -gt "$before" ]; do
    waited=$((waited + 1)); [ $waited -gt 100 ] && { echo "shot $1 none" >&2; return; }
    sleep 0.1
  done
  echo "shot $1 $(ls -t -- *.png | head -n 1 | sed 's/.*-frame-0*\([0-9][0-9]*\).*/\1/')" >&2
}
# A key, then the wait until the paused title has moved on.
step() { from=$(paused_at); key $1; arrived "$from"; }
# The same and a screenshot.
seek() { step $1; shot "$2"; }
title() { echo "title $(xwininfo -root -tree | grep -o '"Velmarin (paused[^"]*"')" >&2; }
)sh";

ProgramResult run_script_in_xvfb(const std::string& script,
                                 const std::filesystem::path& directory) {
  return window_program::run_script_in_xvfb(script_functions + script, directory);
}

std::string launch(const std::string& arguments) {
  return window_keys::launch_until_shown(
      window_path + " --dir '" + runtime_dir.string() + "' " + arguments, window_shown);
}

// LABEL -> the retrace of its screenshot, from the script's "shot" lines.
std::map<std::string, long long> shot_frames(const std::string& err) {
  std::map<std::string, long long> frames;
  std::istringstream lines(err);
  std::string word, label, frame;
  while (lines >> word) {
    if (word == "shot" && lines >> label >> frame)
      frames[label] = frame == "none" ? -1 : std::stoll(frame);
  }
  return frames;
}

const frontend::PlainRun& plain_run() {
  static const std::optional<frontend::PlainRun> run = frontend::map_plain_run(runtime_dir);
  return *run;
}

uint64_t frame_of(const std::string& moment) {
  uint64_t frame = 0;
  std::string error;
  EXPECT_TRUE(frontend::resolve_moment(moment, plain_run(), &frame, &error)) << error;
  return frame;
}

// The recorder's dump of retrace `frame`, the recorder given `keys` (--key options) besides.
png_io::IndexedImage recorders_frame(uint64_t frame, const std::vector<std::string>& keys = {}) {
  TemporaryFolder dumps;
  std::vector<std::string> args = {VELMARIN_RECORD_PATH,
                                   "--dir",
                                   runtime_dir.string(),
                                   "--dump",
                                   dumps.path().string(),
                                   "--frames",
                                   std::to_string(frame),
                                   "--format",
                                   "png"};
  args.insert(args.end(), keys.begin(), keys.end());
  ProgramResult record = program_run::run_program(args, dumps.path());
  EXPECT_EQ(record.exit_code, 0) << record.err;
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
  png_io::IndexedImage picture;
  std::string error;
  EXPECT_TRUE(png_io::read_indexed_png(dumps.path() / name, &picture, &error)) << error;
  return picture;
}

bool same_picture(const png_io::IndexedImage& a, const png_io::IndexedImage& b) {
  return a.pixels == b.pixels && a.palette == b.palette;
}

// The screenshot of retrace `frame` in `folder` against the recorder's dump of it.
void expect_recorders_frame(const std::filesystem::path& folder, uint64_t frame,
                            const std::vector<std::string>& keys = {}) {
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "-frame-%06llu.png", static_cast<unsigned long long>(frame));
  std::filesystem::path shot;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().ends_with(suffix))
      shot = entry.path();
  }
  ASSERT_FALSE(shot.empty()) << "no screenshot of retrace " << frame;
  png_io::IndexedImage window_picture;
  std::string error;
  ASSERT_TRUE(png_io::read_indexed_png(shot, &window_picture, &error)) << error;
  EXPECT_TRUE(same_picture(window_picture, recorders_frame(frame, keys)))
      << "screen and palette of retrace " << frame;
}

// The tests that need an X server, xwininfo and xdotool; their screenshots go into folder_.
class WindowSeek : public testing::Test {
 protected:
  void SetUp() override {
    if (!own_x_server::available() || xwininfo.empty())
      GTEST_SKIP() << "Xvfb or xwininfo is missing";
  }

  // Runs the script, which must run through: callers go on unless IsSkipped() or
  // HasFatalFailure().
  void play(const std::string& script) {
    result_ = run_script_in_xvfb(script, folder_.path());
    if (result_.exit_code == window_keys::no_xdotool)
      GTEST_SKIP() << "xdotool is not installed";
    ASSERT_EQ(result_.exit_code, 0) << result_.err;
  }

  TemporaryFolder folder_;
  ProgramResult result_;
};

// Each start is a window of its own: paused where --start says, F12, then closed, which writes
// where it stood. final-fade+50 lies past the automatic Escape, whose key the window replays.
TEST_F(WindowSeek, StartsAtTheMomentAskedForAndSavesItsPlace) {
  const std::vector<std::string> moments = {"1",      "television+5",      "20000",        "4:31",
                                            "writer", "ball-scroller+100", "final-fade+50"};
  std::string script;
  for (size_t i = 0; i < moments.size(); ++i) {
    script +=
        launch("--start " + moments[i] + " --paused --save-place place-" + std::to_string(i)) +
        "arrived ''\n"
        "shot " +
        moments[i] +
        "\n"
        "kill -TERM $pid; wait $pid || exit $?\n";
  }
  play(script);
  if (IsSkipped() || HasFatalFailure())
    return;
  std::map<std::string, long long> frames = shot_frames(result_.err);
  for (size_t i = 0; i < moments.size(); ++i) {
    SCOPED_TRACE(moments[i]);
    uint64_t frame = frame_of(moments[i]);
    EXPECT_EQ(frames[moments[i]], static_cast<long long>(frame)) << result_.err;
    expect_recorders_frame(folder_.path(), frame);
    EXPECT_EQ(program_run::read_file(folder_.path() / ("place-" + std::to_string(i))),
              frontend::moment_in_state(plain_run(), frame) + " paused\n");
  }
}

// From the writer's page: on to the slide-in's chapter, a step back, back to the page's start,
// within its first second to the chapter before, a step on; then the start and a step to 1.
TEST_F(WindowSeek, KeysSeekByScenesAndStepBothWays) {
  const std::string script = launch("--start writer+10 --paused") +
                             "arrived ''\n"
                             "shot writer+10\n"
                             "seek Next next\n"
                             "title\n"
                             "seek comma back\n"
                             "seek Prior previous\n"
                             "seek Prior previous-again\n"
                             "seek period on\n"
                             "key Home; seek period start\n"
                             "kill -TERM $pid; wait $pid\n";
  play(script);
  if (IsSkipped() || HasFatalFailure())
    return;
  std::map<std::string, long long> frames = shot_frames(result_.err);
  const uint64_t slide_in = frame_of("slide-in");
  auto chapter = [](const std::string& title) {
    for (const frontend::Chapter& chapter : plain_run().chapters) {
      if (chapter.title == title)
        return chapter.frame;
    }
    ADD_FAILURE() << "no chapter " << title;
    return uint64_t{0};
  };
  const std::pair<const char*, uint64_t> expected[] = {
      {"writer+10", frame_of("writer+10")},
      {"next", slide_in},
      {"back", slide_in - 1},
      {"previous", chapter("Writer: page 4")},
      {"previous-again", chapter("The television")},
      {"on", chapter("The television") + 1},
      {"start", 1},
  };
  for (const auto& [label, frame] : expected) {
    SCOPED_TRACE(label);
    EXPECT_EQ(frames[label], static_cast<long long>(frame)) << result_.err;
    expect_recorders_frame(folder_.path(), frame);
  }
  EXPECT_NE(
      result_.err.find("\"Velmarin (paused at " + frontend::time_text(slide_in) +
                       ", The slide-in (retrace " + std::to_string(slide_in) + ", slide-in): "),
      std::string::npos)
      << "the title names the time, the chapter, the retrace and the state:\n"
      << result_.err;
}

// The time keys and tenths by the one seek rule, each landing on the recorder's frame; a seek while
// running names its time and chapter in the title; End ends the demo with its farewell.
TEST_F(WindowSeek, TimeKeysAndTenthsLandOnTheRecordersFramesAndEndEnds) {
  const uint64_t half = plain_run().last_retrace * 5 / 10;
  const uint64_t back = frontend::retrace_after_seconds(half, -10);
  const uint64_t on = frontend::retrace_after_seconds(back, 5);
  const uint64_t minute_on = frontend::retrace_after_seconds(on, 60);
  const frontend::Chapter* next = nullptr;
  for (const frontend::Chapter& chapter : plain_run().chapters) {
    if (!next && chapter.frame > minute_on)
      next = &chapter;
  }
  ASSERT_TRUE(next);
  const std::string noted =
      "\"Velmarin (" + frontend::time_text(next->frame) + ", " + next->title + ")\"";
  const std::string script = launch("--start writer --paused") +
                             "arrived ''\n"
                             "seek 5 half\n"
                             "seek j back-10s\n"
                             "seek Right on-5s\n"
                             "seek Up on-1min\n"
                             "key space; key Next\n"
                             "tries=0\n"
                             "until xwininfo -root -tree | grep -qF '" +
                             noted +
                             "' ||"
                             " [ $tries -gt 50 ]; do tries=$((tries + 1)); sleep 0.1; done\n"
                             "[ $tries -le 50 ] && echo 'noted the chapter' >&2\n"
                             "key End; wait $pid || exit $?\n";
  play(script);
  if (IsSkipped() || HasFatalFailure())
    return;
  std::map<std::string, long long> frames = shot_frames(result_.err);
  const std::pair<const char*, uint64_t> expected[] = {
      {"half", half},
      {"back-10s", back},
      {"on-5s", on},
      {"on-1min", minute_on},
  };
  for (const auto& [label, frame] : expected) {
    SCOPED_TRACE(label);
    EXPECT_EQ(frames[label], static_cast<long long>(frame)) << result_.err;
    expect_recorders_frame(folder_.path(), frame);
  }
  EXPECT_NE(result_.err.find("noted the chapter"), std::string::npos)
      << "the title names " << noted << " after the seek:\n"
      << result_.err;
  EXPECT_EQ(result_.out, program_run::host_text(VELMARIN_FAREWELL_FILE)) << "End ends the demo";
}

// The window presses no Escape of its own: stepped on past the plain run's automatic one, its
// ball scroller runs on, and a step back there lands in a run whose scroller runs on too, which
// the recorder plays when its Escape comes later.
TEST_F(WindowSeek, PastThePlainRunsEndAStepBackStaysInTheBallScroller) {
  const uint64_t escape = frame_of("final-fade");
  const std::string script = launch("--start " + std::to_string(escape - 1) + " --paused") +
                             "arrived ''\n"
                             "step period\n"
                             "step period\n"
                             "seek period on\n"
                             "seek comma back\n"
                             "title\n"
                             "kill -TERM $pid; wait $pid\n";
  play(script);
  if (IsSkipped() || HasFatalFailure())
    return;
  std::map<std::string, long long> frames = shot_frames(result_.err);
  EXPECT_EQ(frames["on"], static_cast<long long>(escape + 2)) << result_.err;
  ASSERT_EQ(frames["back"], static_cast<long long>(escape + 1)) << result_.err;
  EXPECT_NE(result_.err.find("retrace " + std::to_string(escape + 1) + ", ball-scroller): "),
            std::string::npos)
      << result_.err;
  const std::vector<std::string> later_escape = {"--key", std::to_string(escape + 1000) + ":esc"};
  ASSERT_FALSE(same_picture(recorders_frame(escape + 1), recorders_frame(escape + 1, later_escape)))
      << "the plain run has begun its final fade";
  expect_recorders_frame(folder_.path(), escape + 1, later_escape);
}

// An Escape in a ball scroller begun late ends the window's run on its own path: the place saved is
// where that run went (its end, after the final fade), not the plain run's scroller at that
// retrace. Closed during the fade instead, it is a moment of the fade.
TEST_F(WindowSeek, ThePlaceSavedAfterAnEscapeIsTheWindowsOwn) {
  const std::string script =
      launch("--start ball-scroller+100 --save-place ended") +
      "key Escape; wait $pid || exit $?\n" +
      launch("--start ball-scroller+100 --save-place closed --paused") +
      // Paused, the Escape waits; stepped on, the demo takes it and fades,
      // whatever the machine's load.
      "key Escape; steps=0\n"
      "until xwininfo -root -tree | grep -q '\"Velmarin (paused[^\"]*final-fade';"
      " do [ $steps -lt 40 ] || break; step period; steps=$((steps + 1)); done\n"
      "kill -TERM $pid; wait $pid || exit $?\n";
  play(script);
  if (IsSkipped() || HasFatalFailure())
    return;
  EXPECT_EQ(program_run::read_file(folder_.path() / "ended"), "quit\n");
  std::string closed = program_run::read_file(folder_.path() / "closed");
  EXPECT_TRUE(closed.starts_with("final-fade")) << closed;
  uint64_t frame = 0;
  std::string error;
  EXPECT_TRUE(frontend::resolve_moment(closed.substr(0, closed.find_first_of(" \n")), plain_run(),
                                       &frame, &error))
      << error;
}

// The moment is read against the run's map, and the place's folder looked for, before any
// display is.
TEST(WindowSeekStart, BadMomentsAndPlacesAreRefusedBeforeAnyWindow) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const std::string last = std::to_string(plain_run().last_retrace);
  program_run::TemporaryFolder elsewhere;
  const std::filesystem::path fifo = elsewhere.path() / "place";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const Case cases[] = {
      {{"--start", "nowhere"}, "velmarin: unknown moment 'nowhere': a retrace number (0-" + last},
      {{"--start", "999999"}, "velmarin: moment '999999' is past the run's end (retrace " + last},
      {{"--start", "quit+1"}, "velmarin: moment 'quit+1' is past the run's end"},
      {{"--start", "9:00"}, "velmarin: moment '9:00' is past the run's end (retrace " + last},
      {{"--start", "4:3"}, "velmarin: unknown moment '4:3': a retrace number"},
      {{"--save-place", "/nonexistent-folder/place"},
       "velmarin: no folder /nonexistent-folder for --save-place (try --help)"},
      // Written by a rename, it would replace a picture, or a FIFO it would otherwise hang on.
      {{"--save-place", "velmarin.001"},
       "velmarin: will not write the place over velmarin.001, a picture the demo loads"},
      {{"--save-place", (runtime_dir / "VELMARIN.003").string()},
       "velmarin: will not write the place over velmarin.003"},
      {{"--save-place", fifo.string()},
       "velmarin: will not write the place to " + fifo.string() + ": not a regular file"},
      {{"--save-place", "/dev/null"},
       "velmarin: will not write the place to /dev/null: not a regular file"},
      {{"--save-place", "/tmp"}, "velmarin: will not write the place to /tmp: not a regular file"},
  };
  for (const Case& c : cases) {
    ProgramResult result = window_program::run_without_display(c.args);
    EXPECT_EQ(result.exit_code, 2) << c.line;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind(c.line, 0), 0u) << result.err;
    EXPECT_EQ(program_run::split_lines(result.err).size(), 1u) << result.err;
  }
}

}  // namespace
