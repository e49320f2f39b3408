// The recorder's hooks on a machine that runs no demo: the test plays the machine's part and
// calls them as retraces begin and states are entered.
#include "programs/record/recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "programs/frontend/demo_run.h"
#include "tests/support/program_run.h"

namespace record {
namespace {

using program_run::read_file;
using program_run::TemporaryFolder;

// These tests drive a Recording through the hooks it attaches to a virtual PC, with no demo
// running, so each test decides which frames begin and which states are entered. Options are
// filled in first, then the Recording is built on them and attached; tests with output files call
// open_outputs before attaching and finish before reading the files. Key presses are observed in
// the BIOS queue, which the platform functions read from the same installed machine.
class RecordingTest : public ::testing::Test {
 protected:
  RecordingTest() { host::install_machine(&pc); }  // the platform functions act on it
  // Each BIOS queue entry is one key press the keyboard routine took in.
  size_t presses() const { return pc.bios_queue_length(); }

  // The order of these members matters: pc is built from the clock and the folder's path, so both
  // must come before it, and they are destroyed after it.
  TemporaryFolder folder;
  host::VirtualClock clock;
  host::VirtualPc pc{clock, folder.path(), stdout, stderr};
  RecordOptions options;
};

TEST_F(RecordingTest, PressesEscape5400FramesIntoTheBallScroller) {
  Recording recording(options, pc);
  recording.attach();
  pc.hooks.state_entered(1000, "ball-scroller");
  // The delay counts from the frame the state was entered in: 1000 + 5400 = 6400, so one frame
  // earlier nothing may be pressed.
  pc.hooks.retrace_started(6399);
  EXPECT_EQ(presses(), 0u);
  pc.hooks.retrace_started(6400);
  EXPECT_EQ(presses(), 1u);
  EXPECT_EQ(bios_read_key(), 27);
}

TEST_F(RecordingTest, AnEscapeOfItsOwnReplacesTheAutomaticOne) {
  // Each key is a frame and a keyboard scan code; 0x01 is Escape.
  options.keys = {{8000, 0x01}};
  Recording recording(options, pc);
  recording.attach();
  pc.hooks.state_entered(1000, "ball-scroller");
  pc.hooks.retrace_started(6400);
  // Frame 6400 is when the automatic press would have come.
  EXPECT_EQ(presses(), 0u);
  pc.hooks.retrace_started(8000);
  EXPECT_EQ(presses(), 1u);
}

// Eight presses and their releases fill the keyboard's 16 codes while its line is masked, so the
// Escape after them is lost on the way; the ball scroller still gets the recorder's own.
TEST_F(RecordingTest, AnEscapeTheKeyboardDroppedLeavesTheAutomaticOne) {
  for (uint64_t frame = 1; frame <= 8; ++frame)
    options.keys.push_back({frame, 0x1E});
  options.keys.push_back({20, 0x01});
  Recording recording(options, pc);
  recording.attach();
  // The other lines' mask bits are kept, so only the keyboard is held back; its codes pile up
  // instead of reaching the BIOS queue.
  port_out(pic_mask_port, port_in(pic_mask_port) | keyboard_line);
  for (uint64_t frame = 1; frame <= 20; ++frame)
    pc.hooks.retrace_started(frame);
  port_out(pic_mask_port, port_in(pic_mask_port) & ~keyboard_line);
  // Unmasking lets the held codes through: eight presses arrive, and the ninth key, Escape, is not
  // among them.
  ASSERT_EQ(presses(), 8u);
  // Emptying the queue here lets the later counts show the automatic Escape alone.
  while (bios_key_waiting())
    EXPECT_EQ(bios_read_key(), 'a') << "the Escape at 20 was dropped";
  pc.hooks.state_entered(1000, "ball-scroller");
  pc.hooks.retrace_started(6399);
  EXPECT_EQ(presses(), 0u);
  pc.hooks.retrace_started(6400);
  ASSERT_EQ(presses(), 1u);
  EXPECT_EQ(bios_read_key(), 27);
}

// While the scroller runs after the automatic Escape, that one was lost too: it is pressed again
// once released. Past the scroller nothing more is pressed.
TEST_F(RecordingTest, TheAutomaticEscapeIsPressedAgainUntilTheScrollerEnds) {
  Recording recording(options, pc);
  recording.attach();
  pc.hooks.state_entered(1000, "ball-scroller");
  pc.hooks.retrace_started(6400);
  ASSERT_EQ(presses(), 1u);
  bios_read_key();  // taken, as if the keyboard had dropped it
  // Five frames pass without a second press; the retry comes at the sixth, 6406.
  for (uint64_t frame = 6401; frame <= 6405; ++frame)
    pc.hooks.retrace_started(frame);
  EXPECT_EQ(presses(), 0u);
  pc.hooks.retrace_started(6406);
  EXPECT_EQ(presses(), 1u);
  bios_read_key();
  pc.hooks.state_entered(6406, "final-fade");
  // These frames run well past 6412, where another retry at the same spacing would fall.
  for (uint64_t frame = 6407; frame <= 6420; ++frame)
    pc.hooks.retrace_started(frame);
  EXPECT_EQ(presses(), 0u);
}

TEST_F(RecordingTest, KeysAtFrameZeroAreInTheQueueBeforeTheStart) {
  options.keys = {{0, 0x1E}, {3, 0x30}};
  Recording recording(options, pc);
  recording.attach();
  // No retrace has begun yet, so attaching alone must have pressed the key for frame 0.
  EXPECT_EQ(presses(), 1u);
  pc.hooks.retrace_started(3);
  EXPECT_EQ(presses(), 2u);
}

TEST_F(RecordingTest, StopsWhenTheRetracePastTheLimitBegins) {
  options.max_frames = 10;
  Recording recording(options, pc);
  recording.attach();
  // The limit is inclusive: retrace 10 of 10 still passes, and only the next one throws.
  pc.hooks.retrace_started(10);
  try {
    pc.hooks.retrace_started(11);
    FAIL() << "retrace 11 began past a limit of 10";
  } catch (const frontend::RunStopped& stop) {
    EXPECT_EQ(stop.exit_code(), frontend::exit_frame_limit);
  }
}

TEST_F(RecordingTest, TracesStatesWithTheirFrames) {
  options.trace_file = folder.path() / "trace.txt";
  Recording recording(options, pc);
  RecordFailure failure;
  ASSERT_TRUE(recording.open_outputs(&failure)) << failure.message;
  recording.attach();
  pc.hooks.state_entered(0, "loading");
  pc.hooks.state_entered(1500, "stage-b");
  ASSERT_TRUE(recording.finish(&failure)) << failure.message;
  // One line per state, the frame first and then the name, in the order entered.
  EXPECT_EQ(read_file(*options.trace_file), "0 loading\n1500 stage-b\n");
}

TEST_F(RecordingTest, DumpsSelectedFramesAndTheLastOneAtTheEnd) {
  // Neither folder level exists yet, so the recorder has to create both.
  options.dump_directory = folder.path() / "new" / "frames";
  std::string error;
  ASSERT_TRUE(FrameSelection::parse("2,last", &options.frames, &error));
  options.format = DumpFormat::raw;
  Recording recording(options, pc);
  RecordFailure failure;
  ASSERT_TRUE(recording.open_outputs(&failure)) << failure.message;
  recording.attach();
  for (uint64_t frame = 1; frame <= 4; ++frame) {
    // The first pixel is set to the frame's number before its retrace begins, so each dump's first
    // byte tells which frame's screen it holds.
    screen_write(0, static_cast<uint8_t>(frame));
    pc.hooks.retrace_started(frame);
  }
  // Which frame is the last is known only once the run is over; here no retrace follows 4.
  ASSERT_TRUE(recording.finish(&failure)) << failure.message;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(*options.dump_directory)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no set order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"frame-000002.raw", "frame-000004.raw"}));
  EXPECT_EQ(read_file(*options.dump_directory / "frame-000002.raw")[0], 2);
  EXPECT_EQ(read_file(*options.dump_directory / "frame-000004.raw")[0], 4);
}

TEST_F(RecordingTest, RefusesOutputsThatCannotBeWritten) {
  std::filesystem::path file = folder.path() / "plain-file";
  std::ofstream(file) << "x";
  struct Case {
    std::optional<std::filesystem::path> dump;
    std::optional<std::filesystem::path> trace;
    const char* reason;
  };
  // In turn: a plain file as the parent folder, a plain file as the dump folder, a trace in a
  // missing folder, a folder as the trace, and a device as the trace.
  const Case cases[] = {
      {file / "frames", std::nullopt, "cannot write"},
      {file, std::nullopt, "cannot write"},
      {std::nullopt, folder.path() / "no-such-folder" / "trace.txt", "cannot write"},
      {std::nullopt, folder.path(), "not a regular file"},
      {std::nullopt, "/dev/null", "not a regular file"},
  };
  for (const Case& c : cases) {
    // Both are assigned each time, so an empty one clears what the case before had set.
    options.dump_directory = c.dump;
    options.trace_file = c.trace;
    Recording recording(options, pc);
    RecordFailure failure;
    EXPECT_FALSE(recording.open_outputs(&failure));
    EXPECT_EQ(failure.exit_code, frontend::exit_bad_usage);
    EXPECT_NE(failure.message.find(c.reason), std::string::npos) << failure.message;
  }
  // The refused attempts must not have truncated or replaced the file in their way.
  EXPECT_EQ(read_file(file), "x");
}

}  // namespace
}  // namespace record
