// The headless recorder's run of the whole demo, in this process: its usual dumps and trace, and
// beside them the checksum of every frame as retrace N begins, for comparison with VELCAPT.COM.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/dos/frame_sums.h"

namespace dosbox_session {

struct RecordedRun {
  int exit_code = -1;
  std::string error;            // the recorder's own complaint, if it had one
  std::string out;              // what the demo printed
  std::vector<FrameSums> sums;  // frame 1 first
};

// Runs the recorder on the pictures in `directory` as `velmarin-record --dir directory --dump
// dump_directory --frames frames --format raw --key escape_frame:esc --trace trace_file` would.
RecordedRun record_with_sums(const std::filesystem::path& directory,
                             const std::filesystem::path& dump_directory, const std::string& frames,
                             long escape_frame, const std::filesystem::path& trace_file);

}  // namespace dosbox_session
