/*
 * Adds up a frame's words in two sums, and reads back a file of such pairs so that both can be
 * compared.
 */
#include "tests/platform/dos/frame_sums.h"

namespace dosbox_session {

namespace {

uint32_t little_endian_word(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

FrameSums frame_sums(const uint8_t* bytes, size_t count) {
  FrameSums sums;
  for (size_t i = 0; i + 4 <= count; i += 4) {
    sums.plain += little_endian_word(bytes + i);
    // Makes the order count: words 1, 2 give plain 3 and running 4, while 2, 1 give 3 and 5.
    sums.running += sums.plain;
  }
  return sums;
}

std::vector<FrameSums> read_frame_sums(const std::string& file_bytes, bool* ragged) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(file_bytes.data());
  std::vector<FrameSums> records;
  size_t at = 0;
  // 20 bytes give two records and stop at 16, so ragged is set.
  for (; at + 8 <= file_bytes.size(); at += 8)
    records.push_back({little_endian_word(bytes + at), little_endian_word(bytes + at + 4)});
  *ragged = at != file_bytes.size();
  return records;
}

}  // namespace dosbox_session
