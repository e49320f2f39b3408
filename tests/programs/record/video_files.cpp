// ffprobe and ffmpeg as the tests call them.
#include "tests/programs/record/video_files.h"

#include <gtest/gtest.h>

#include <sstream>

#include "files/indexed_png.h"
#include "frame/pc_layout.h"

namespace video_files {

using program_run::ProgramResult;

// The caller passes only the options: `args` is a copy, and the program's path goes in front as
// its first element. Relative paths among the options resolve against the runtime folder.
ProgramResult run_recorder(std::vector<std::string> args, std::vector<std::string> environment) {
  args.insert(args.begin(), VELMARIN_RECORD_PATH);
  return program_run::run_program(args, runtime_dir, {}, environment);
}

std::map<std::string, std::string> probe(const std::filesystem::path& video) {
  ProgramResult result = program_run::run_program(
      {"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_streams",
       "-show_entries", "format=format_name", "-of", "default=noprint_wrappers=1", video.string()},
      ".");
  // A function that returns a value cannot use ASSERT, so a failed ffprobe marks the test and the
  // fields read so far still go back.
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::map<std::string, std::string> fields;
  for (const std::string& line : program_run::split_lines(result.out)) {
    // Only the first '=' splits, so a value may hold more of them; a key that comes twice keeps
    // its last value.
    size_t equals = line.find('=');
    if (equals != std::string::npos)
      fields[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return fields;
}

std::string decode(const std::filesystem::path& video, const std::filesystem::path& into) {
  ProgramResult result =
      program_run::run_program({"ffmpeg", "-v", "error", "-y", "-i", video.string(), "-f",
                                "rawvideo", "-pix_fmt", "rgb24", into.string()},
                               ".");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  return program_run::read_file(into);
}

std::string decode_frames(const std::filesystem::path& video, const std::filesystem::path& into,
                          const std::vector<uint64_t>& numbers) {
  std::string select;
  // Numbers 0 and 5 give eq(n\,0)+eq(n\,5), which is nonzero on either frame. The backslash keeps
  // the comma from ending the filter.
  for (uint64_t number : numbers)
    select += (select.empty() ? "" : "+") + std::string("eq(n\\,") + std::to_string(number) + ")";
  // Passthrough writes each selected frame once; at a constant rate ffmpeg would fill the gaps
  // between them with repeats.
  ProgramResult result = program_run::run_program(
      {"ffmpeg", "-v", "error", "-y", "-i", video.string(), "-vf", "select=" + select, "-vsync",
       "passthrough", "-f", "rawvideo", "-pix_fmt", "rgb24", into.string()},
      ".");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  return program_run::read_file(into);
}

std::vector<int64_t> packet_times(const std::filesystem::path& video) {
  ProgramResult result =
      program_run::run_program({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                "packet=pts", "-of", "csv=p=0", video.string()},
                               ".");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::vector<int64_t> times;
  // std::stoll ignores text after the number but throws on a line without one.
  for (const std::string& line : program_run::split_lines(result.out))
    times.push_back(std::stoll(line));
  return times;
}

std::string dump_as_rgb(const std::string& raw) {
  std::string rgb(screen_bytes * 3, '\0');
  for (size_t i = 0; i < screen_bytes; ++i) {
    for (size_t channel = 0; channel < 3; ++channel) {
      // The palette follows the screen's indices, three bytes a colour: index 200 reads from
      // screen_bytes + 600. Without the uint8_t cast a signed char would make that index negative.
      // `raw` must hold the palette entry of every index used.
      uint8_t value = static_cast<uint8_t>(raw[screen_bytes + uint8_t(raw[i]) * 3 + channel]);
      rgb[i * 3 + channel] = static_cast<char>(png_io::dac_to_8bit(value));
    }
  }
  return rgb;
}

uint64_t last_traced_frame(const std::filesystem::path& trace) {
  std::vector<std::string> lines = program_run::split_lines(program_run::read_file(trace));
  // std::stoull stops at the space before the state's name.
  return lines.empty() ? 0 : std::stoull(lines.back());
}

uint64_t traced_frame_of(const std::filesystem::path& trace, const std::string& state) {
  std::istringstream lines(program_run::read_file(trace));
  uint64_t frame = 0;
  std::string name;
  // Reads number and name in pairs, so a name must be one word; the first match wins if a state is
  // entered again.
  while (lines >> frame >> name) {
    if (name == state)
      return frame;
  }
  return 0;
}

}  // namespace video_files
