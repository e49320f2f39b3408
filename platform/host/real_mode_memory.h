// Real-mode memory: the 1 MiB address space and the DOS memory blocks laid out in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/pc_layout.h"

namespace host {

// Conventional memory as DOS hands it out: the program's block (its PSP) starts at
// program_segment and at first owns everything up to the video memory at A000h, so nothing can be
// allocated until the program shrinks itself. Blocks are taken first-fit and never freed.
class RealModeMemory {
 public:
  static constexpr uint32_t size = 1u << 20;
  static constexpr uint16_t program_segment = 0x0800;
  static constexpr uint16_t conventional_top = screen_segment;  // video memory from here on

  RealModeMemory();
  uint8_t* bytes() { return bytes_.data(); }
  const uint8_t* bytes() const { return bytes_.data(); }

  // DOS 4Ah on the program's block: fails, changing nothing, when the next block is in the way.
  bool resize_program(uint16_t paragraphs);
  // DOS 48h: the first gap that is large enough.
  bool allocate(uint16_t paragraphs, uint16_t* segment);
  // The largest block allocate() could give now.
  uint16_t largest_free() const;
  // Whether the bytes [linear, linear + count) all lie inside one block given by allocate().
  bool in_allocated_block(uint32_t linear, uint32_t count) const;
  // Whether `linear` lies inside a block given by allocate() (its end included), and if so how
  // many bytes of the block there are from it on.
  bool room_in_block(uint32_t linear, uint32_t* room) const;

  // For a machine snapshot: the blocks alone, without the bytes.
  bool same_blocks(const RealModeMemory& other) const { return blocks_ == other.blocks_; }
  void copy_blocks_from(const RealModeMemory& other) { blocks_ = other.blocks_; }

 private:
  struct Block {
    uint32_t segment;
    uint32_t paragraphs;
    uint32_t end() const { return segment + paragraphs; }
    bool operator==(const Block&) const = default;
  };
  // Paragraphs free between block `index` and the next block (or the top of conventional memory).
  uint32_t gap_after(size_t index) const;

  std::vector<Block> blocks_;  // sorted by segment; blocks_[0] is the program's own
  std::vector<uint8_t> bytes_;
};

}  // namespace host
