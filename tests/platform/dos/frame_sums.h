// The frame checksum VELCAPT.COM writes to RETRACES.SUM on its virtual clock, computed on the
// host: the recorder's raw frame (64000 screen bytes, then 768 DAC values) as little-endian
// 32-bit words; `plain` sums the words, `running` sums the plain sum after each word, both
// modulo 2^32.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dosbox_session {

struct FrameSums {
  uint32_t plain = 0;
  uint32_t running = 0;
  bool operator==(const FrameSums&) const = default;
};

// Over `bytes` bytes, a multiple of 4.
FrameSums frame_sums(const uint8_t* bytes, size_t count);

// RETRACES.SUM's records, frame 1 first: two little-endian 32-bit words each. A file whose size
// is not a whole number of records yields its whole records and sets `ragged`.
std::vector<FrameSums> read_frame_sums(const std::string& file_bytes, bool* ragged);

}  // namespace dosbox_session
