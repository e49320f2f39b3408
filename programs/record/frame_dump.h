// Writing one frame as the recorder dumps it: the screen and the palette hardware as retrace N
// begins, to frame-NNNNNN.raw (64000 screen bytes, then 256 x 3 DAC values 0-63) and/or to
// frame-NNNNNN.png (indexed, the DAC scaled to 8 bits, 5:6 pixel aspect).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "pc/pc_layout.h"
#include "programs/record/record_options.h"

namespace record {

// A .raw dump: the screen, then the DAC.
constexpr size_t raw_frame_bytes = screen_bytes + dac_values;

// The picture of one retrace, kept for dumping later (the "last" frame).
struct FrameSnapshot {
  uint64_t frame = 0;
  std::array<uint8_t, screen_bytes> screen{};
  std::array<uint8_t, dac_values> dac{};
};

// "frame-000042.png" for frame 42 and extension ".png"; six digits or more.
std::string frame_file_name(uint64_t frame, const char* extension);

// Writes the frame's files in `format` into `directory`. On failure returns false with a
// message; no half-written file is left behind.
bool write_frame_dump(const std::filesystem::path& directory, const FrameSnapshot& snapshot,
                      DumpFormat format, std::string* error);

}  // namespace record
