// VELCAPT.COM in DOSBox against the headless recorder: the same retraces must show the same
// screen and DAC byte for byte, across every scene, and the run must end as the recorder's does.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "platform/record/frame_dump.h"
#include "tests/platform/dos/dosbox_session.h"
#include "tests/support/program_run.h"

namespace {

using program_run::ProgramResult;
using program_run::read_file;
using program_run::split_lines;
using program_run::TemporaryFolder;

const std::filesystem::path runtime_dir = VELMARIN_RUNTIME_DIR;
constexpr size_t frame_file_bytes = record::raw_frame_bytes;
// 1,193,182 timer ticks a second over 70.086 retraces.
constexpr long retrace_ticks = 17025;

std::vector<long> captured_frames() {
  std::vector<long> frames;
  std::stringstream list(VELMARIN_CAPTURE_FRAMES);
  std::string item;
  while (std::getline(list, item, ','))
    frames.push_back(std::stol(item));
  return frames;
}

std::string capture_name(long frame) {
  char name[16];
  std::snprintf(name, sizeof name, "F%07ld.RAW", frame);
  return name;
}

// Where two frame files differ, in words: how many screen bytes and colours, and the first of each.
std::string describe_difference(const std::string& dos, const std::string& recorder) {
  if (dos.size() != frame_file_bytes)
    return "the capture has " + std::to_string(dos.size()) + " bytes";
  std::ostringstream text;
  int pixels = 0;
  int first_pixel = -1;
  for (size_t i = 0; i < screen_bytes; ++i) {
    if (dos[i] != recorder[i] && pixels++ == 0)
      first_pixel = static_cast<int>(i);
  }
  int colours = 0;
  int first_colour = -1;
  for (int colour = 0; colour < 256; ++colour) {
    if (dos.compare(screen_bytes + 3 * colour, 3, recorder, screen_bytes + 3 * colour, 3) != 0 &&
        colours++ == 0)
      first_colour = colour;
  }
  text << pixels << " pixels and " << colours << " colours differ";
  if (first_pixel >= 0) {
    text << "; first pixel (" << first_pixel % 320 << "," << first_pixel / 320 << "): DOS "
         << int(uint8_t(dos[first_pixel])) << ", recorder " << int(uint8_t(recorder[first_pixel]));
  }
  if (first_colour >= 0)
    text << "; first colour " << first_colour;
  return text.str();
}

// TIMING.TXT as a name-to-value map.
std::map<std::string, long> read_report(const std::filesystem::path& file) {
  std::map<std::string, long> values;
  for (const std::string& line : split_lines(read_file(file))) {
    size_t space = line.find(' ');
    if (space != std::string::npos)
      values[line.substr(0, space)] = std::stol(line.substr(space + 1));
  }
  return values;
}

// The frame at which the recorder's trace enters "quit".
long quit_frame(const std::filesystem::path& trace) {
  for (const std::string& line : split_lines(read_file(trace))) {
    if (line.ends_with(" quit"))
      return std::stol(line);
  }
  return -1;
}

TEST(DosboxConformance, CapturedFramesMatchTheRecorderAcrossTheWholeRun) {
  std::string dosbox = dosbox_session::find_dosbox();
  if (dosbox.empty())
    GTEST_SKIP() << "DOSBox is not installed (Debian package dosbox): the DOS build is untested";

  TemporaryFolder folder;
  std::filesystem::path drive = folder.path() / "drive";
  std::filesystem::path recorded = folder.path() / "recorded";
  std::filesystem::create_directory(drive);
  dosbox_session::copy_program_and_pictures(runtime_dir, "VELCAPT.COM", drive);
  dosbox_session::Session session{drive, {"VELCAPT.COM > OUT.TXT"}, VELMARIN_DOSBOX_CYCLES};
  ProgramResult dos_run = dosbox_session::run_headless(dosbox, session);
  ASSERT_EQ(dos_run.exit_code, 0) << dos_run.err;
  ASSERT_TRUE(std::filesystem::exists(drive / "TIMING.TXT")) << "VELCAPT.COM did not finish";

  ProgramResult recorder =
      program_run::run_program({VELMARIN_RECORDER_PATH, "--dir", runtime_dir.string(), "--dump",
                                recorded.string(), "--frames", VELMARIN_CAPTURE_FRAMES, "--format",
                                "raw", "--key", std::to_string(VELMARIN_CAPTURE_ESCAPE) + ":esc",
                                "--trace", (folder.path() / "trace.txt").string()},
                               folder.path());
  ASSERT_EQ(recorder.exit_code, 0) << recorder.err;

  std::vector<long> frames = captured_frames();
  long last_frame = quit_frame(folder.path() / "trace.txt");
  int compared = 0;
  for (long frame : frames) {
    if (frame > last_frame)
      continue;  // past the end of the run: neither side has it
    SCOPED_TRACE("retrace " + std::to_string(frame));
    ASSERT_TRUE(std::filesystem::exists(drive / capture_name(frame)));
    std::string dos = read_file(drive / capture_name(frame));
    std::string wanted = read_file(recorded / record::frame_file_name(frame, ".raw"));
    ASSERT_EQ(wanted.size(), frame_file_bytes);
    EXPECT_TRUE(dos == wanted) << describe_difference(dos, wanted);
    ++compared;
  }
  EXPECT_GE(compared, 30) << "too few frames of the run were compared";

  std::map<std::string, long> report = read_report(drive / "TIMING.TXT");
  EXPECT_EQ(report["return-code"], 0);
  EXPECT_EQ(report["retraces"], last_frame) << "the DOS run ended at another retrace";
  EXPECT_EQ(report["escape-queued"], 1);
  EXPECT_EQ(report["capture-failures"], 0);
  EXPECT_EQ(report["captures-written"], compared);
  // The interval timer must really measure: a retrace is 17025 ticks in DOSBox's mode 13h.
  EXPECT_NEAR(report["mean-interval-ticks"], retrace_ticks, 50);
  EXPECT_GT(report["measured-intervals"], last_frame - 2 * static_cast<long>(frames.size()) - 2);
  EXPECT_EQ(report["lost-retraces"], 0)
      << "at " << VELMARIN_DOSBOX_CYCLES << " cycles some frame's work ran past its retrace";
  EXPECT_LT(report["longest-work-ticks"], retrace_ticks);

  EXPECT_EQ(read_file(drive / "OUT.TXT"), dosbox_session::dos_text(VELMARIN_FAREWELL_FILE));
}

}  // namespace
