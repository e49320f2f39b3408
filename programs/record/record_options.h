// The recorder's command line: what to run, which keys to press when, and what to write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "programs/frontend/frame_selection.h"
#include "programs/frontend/key_schedule.h"
#include "programs/frontend/run_plan.h"
#include "programs/record/video_settings.h"

namespace record {

enum class DumpFormat { png, raw, both };

using frontend::FrameSelection;
using frontend::KeyPress;

// The run plan (--key, --frames, --max-frames) and what to write.
struct RecordOptions : frontend::RunPlan {
  std::filesystem::path directory = ".";
  bool directory_given = false;  // --dir was on the command line
  std::optional<std::filesystem::path> dump_directory;
  DumpFormat format = DumpFormat::png;
  std::optional<std::filesystem::path> trace_file;
  std::optional<std::filesystem::path> video_file;
  VideoSettings video;  // resolved from video_file's extension, --video-size and --video-rate
  // --video-from and --video-to: moments of the run, a retrace number, a time or a state's name.
  std::optional<std::string> video_from;
  std::optional<std::string> video_to;
  std::optional<unsigned> video_segments;  // default: as many as the processors make useful
  bool quiet = false;  // no progress line, no closing line
  bool help = false;
};

// Reads the arguments after the program name. On a bad command line returns false with a one-line
// reason in `error`; `options` is then unspecified.
bool parse_record_options(const std::vector<std::string>& args, RecordOptions* options,
                          std::string* error);

// The usage text, several lines ending in '\n'.
std::string record_usage();

// The pointer to the usage after a bad command line.
constexpr const char* record_usage_hint = "try 'velmarin-record --help'";

}  // namespace record
