// Reading the recorder's videos back in the tests: the recorder itself, ffprobe's view of a file,
// its frames decoded by ffmpeg, and a dump's colours as a decoded frame shows them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace video_files {

const std::filesystem::path runtime_dir = VELMARIN_RUNTIME_DIR;
constexpr bool have_ffmpeg = VELMARIN_HAVE_FFMPEG;

// A test of videos, skipped without ffmpeg, with a folder of its own.
class VideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_ffmpeg)
      GTEST_SKIP() << "ffmpeg is not installed";
  }
  program_run::TemporaryFolder folder;
};

// velmarin-record with `args` in the runtime folder, `environment` added to its own.
program_run::ProgramResult run_recorder(std::vector<std::string> args,
                                        std::vector<std::string> environment = {});

// ffprobe's key=value lines for the first video stream, frames counted by decoding.
std::map<std::string, std::string> probe(const std::filesystem::path& video);

// The video decoded to rgb24, frame after frame, through the file `into`.
std::string decode(const std::filesystem::path& video, const std::filesystem::path& into);

// Frames `numbers` (0 first, ascending) of the video decoded to rgb24, one after the other.
std::string decode_frames(const std::filesystem::path& video, const std::filesystem::path& into,
                          const std::vector<uint64_t>& numbers);

// The presentation times of the video's frames, in its stream's time base, in decoding order.
std::vector<int64_t> packet_times(const std::filesystem::path& video);

// The colours a raw dump shows, as rgb24 with the recorder's DAC scaling.
std::string dump_as_rgb(const std::string& raw);

// The last frame number of a trace file.
uint64_t last_traced_frame(const std::filesystem::path& trace);

// The frame number at which a trace file says `state` is entered (0 when it is not).
uint64_t traced_frame_of(const std::filesystem::path& trace, const std::string& state);

}  // namespace video_files
