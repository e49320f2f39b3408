// VELCAPT.COM in DOSBox on its virtual clock against the headless recorder: every retrace must
// show the same screen and DAC (by checksum, and byte for byte at the sampled frames), across
// every scene, and the run must end as the recorder's does. DOSBox runs at its maximum speed, the
// recorder beside it in this process.
#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <map>
#include <sstream>

#include "programs/record/frame_dump.h"
#include "tests/platform/dos/dosbox_session.h"
#include "tests/platform/dos/recorder_run.h"
#include "tests/support/program_run.h"

namespace {

using dosbox_session::FrameSums;
using program_run::ProgramResult;
using program_run::read_file;
using program_run::split_lines;
using program_run::TemporaryFolder;

const std::filesystem::path runtime_dir = VELMARIN_RUNTIME_DIR;
constexpr size_t frame_file_bytes = record::raw_frame_bytes;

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

// The recorder's trace: the frame each state began at, in order.
std::vector<std::pair<long, std::string>> read_trace(const std::filesystem::path& trace) {
  std::vector<std::pair<long, std::string>> states;
  for (const std::string& line : split_lines(read_file(trace))) {
    size_t space = line.find(' ');
    if (space != std::string::npos)
      states.emplace_back(std::stol(line), line.substr(space + 1));
  }
  return states;
}

// The state of the run order during `frame`.
std::string state_at(const std::vector<std::pair<long, std::string>>& trace, long frame) {
  std::string state = "(before the first)";
  for (const auto& [begun, name] : trace) {
    if (begun <= frame)
      state = name;
  }
  return state;
}

long quit_frame(const std::vector<std::pair<long, std::string>>& trace) {
  for (const auto& [begun, name] : trace) {
    if (name == "quit")
      return begun;
  }
  return -1;
}

// The first few frames whose checksums differ, with the state each falls in, and how many in all.
std::string describe_sum_differences(const std::vector<FrameSums>& dos,
                                     const std::vector<FrameSums>& recorder,
                                     const std::vector<std::pair<long, std::string>>& trace) {
  std::ostringstream text;
  size_t differing = 0;
  for (size_t i = 0; i < dos.size() && i < recorder.size(); ++i) {
    if (dos[i] == recorder[i])
      continue;
    if (differing++ < 5) {
      long frame = static_cast<long>(i) + 1;
      text << "frame " << frame << " (" << state_at(trace, frame) << ") differs; ";
    }
  }
  text << differing << " frames differ in all";
  return text.str();
}

TEST(DosboxConformance, EveryFrameOfTheWholeRunMatchesTheRecorder) {
  std::string dosbox = dosbox_session::find_dosbox();
  if (dosbox.empty())
    GTEST_SKIP() << "DOSBox is not installed (Debian package dosbox): the DOS build is untested";

  TemporaryFolder folder;
  std::filesystem::path drive = folder.path() / "drive";
  std::filesystem::path recorded = folder.path() / "recorded";
  std::filesystem::path trace_file = folder.path() / "trace.txt";
  std::filesystem::create_directory(drive);
  dosbox_session::copy_program_and_pictures(runtime_dir, "VELCAPT.COM", drive);

  std::future<dosbox_session::RecordedRun> recording = std::async(std::launch::async, [&] {
    return dosbox_session::record_with_sums(runtime_dir, recorded, VELMARIN_CAPTURE_FRAMES,
                                            VELMARIN_CAPTURE_ESCAPE, trace_file);
  });
  dosbox_session::Session session{drive, {"VELCAPT.COM /V > OUT.TXT"}, "max", "dynamic"};
  ProgramResult dos_run = dosbox_session::run_headless(dosbox, session);
  dosbox_session::RecordedRun recorder = recording.get();

  ASSERT_EQ(dos_run.exit_code, 0) << dos_run.err;
  ASSERT_TRUE(std::filesystem::exists(drive / "TIMING.TXT")) << "VELCAPT.COM did not finish";
  ASSERT_EQ(recorder.exit_code, 0) << recorder.error;
  std::map<std::string, long> report = read_report(drive / "TIMING.TXT");
  EXPECT_EQ(report["return-code"], 0);
  EXPECT_EQ(report["virtual-clock"], 1) << "VELCAPT.COM did not take /V";
  EXPECT_EQ(report["log-failed"], 0);
  EXPECT_EQ(report["escape-queued"], 1);

  // Every frame, by checksum.
  std::vector<std::pair<long, std::string>> trace = read_trace(trace_file);
  long last_frame = quit_frame(trace);
  ASSERT_GT(last_frame, VELMARIN_CAPTURE_ESCAPE) << "the recorder's run did not quit";
  EXPECT_EQ(report["retraces"], last_frame) << "the DOS run ended at another retrace";
  bool ragged = false;
  std::vector<FrameSums> dos_sums =
      dosbox_session::read_frame_sums(read_file(drive / "RETRACES.SUM"), &ragged);
  EXPECT_FALSE(ragged) << "RETRACES.SUM ends in half a record";
  EXPECT_EQ(dos_sums.size(), static_cast<size_t>(report["retraces"]));
  EXPECT_EQ(recorder.sums.size(), static_cast<size_t>(last_frame));
  EXPECT_TRUE(dos_sums == recorder.sums)
      << describe_sum_differences(dos_sums, recorder.sums, trace);

  // The sampled frames, byte for byte, which says where a difference lies.
  int compared = 0;
  for (long frame : captured_frames()) {
    if (frame > last_frame)
      continue;  // past the end of the run: neither side has it
    SCOPED_TRACE("retrace " + std::to_string(frame) + " (" + state_at(trace, frame) + ")");
    ASSERT_TRUE(std::filesystem::exists(drive / capture_name(frame)));
    std::string dos = read_file(drive / capture_name(frame));
    std::string wanted = read_file(recorded / record::frame_file_name(frame, ".raw"));
    ASSERT_EQ(wanted.size(), frame_file_bytes);
    EXPECT_TRUE(dos == wanted) << describe_difference(dos, wanted);
    ++compared;
  }
  EXPECT_GE(compared, 30) << "too few frames of the run were compared";
  EXPECT_EQ(report["capture-failures"], 0);
  EXPECT_EQ(report["captures-written"], compared);

  // The timer measures each frame's work even when DOSBox runs flat out.
  EXPECT_GT(report["longest-work-ticks"], 0);
  EXPECT_GE(std::filesystem::file_size(drive / "WORK.TIC"), 2 * (dos_sums.size() - 1));

  EXPECT_EQ(read_file(drive / "OUT.TXT"), dosbox_session::dos_text(VELMARIN_FAREWELL_FILE));
  EXPECT_EQ(recorder.out, program_run::host_text(VELMARIN_FAREWELL_FILE));
}

}  // namespace
