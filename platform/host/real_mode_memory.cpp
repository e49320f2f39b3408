// DOS memory blocks in the 1 MiB real-mode address space.
#include "platform/host/real_mode_memory.h"

#include <algorithm>

namespace host {

// Keeps the DOS blocks as a list sorted by segment, where free memory is just the gaps between
// neighbours. The program's block starts out filling it all, so resize_program() has to open a gap
// before allocate() can give out any paragraphs. The address checks walk the same list.
RealModeMemory::RealModeMemory() : bytes_(size, 0) {
  blocks_.push_back({program_segment, conventional_top - program_segment});
}

uint32_t RealModeMemory::gap_after(size_t index) const {
  uint32_t limit = index + 1 < blocks_.size() ? blocks_[index + 1].segment : conventional_top;
  return limit - blocks_[index].end();
}

bool RealModeMemory::resize_program(uint16_t paragraphs) {
  Block& program = blocks_[0];
  if (paragraphs > program.paragraphs + gap_after(0))
    return false;
  program.paragraphs = paragraphs;
  return true;
}

bool RealModeMemory::allocate(uint16_t paragraphs, uint16_t* segment) {
  for (size_t i = 0; i < blocks_.size(); ++i) {
    if (gap_after(i) < paragraphs)
      continue;
    Block block{blocks_[i].end(), paragraphs};
    // Inserting right behind block i keeps the list sorted, which gap_after() relies on for its
    // unsigned subtraction.
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(i) + 1, block);
    *segment = static_cast<uint16_t>(block.segment);
    return true;
  }
  return false;
}

uint16_t RealModeMemory::largest_free() const {
  uint32_t largest = 0;
  for (size_t i = 0; i < blocks_.size(); ++i)
    largest = std::max(largest, gap_after(i));
  return static_cast<uint16_t>(largest);
}

bool RealModeMemory::in_allocated_block(uint32_t linear, uint32_t count) const {
  uint32_t room = 0;
  return room_in_block(linear, &room) && count <= room;
}

// Where one block ends and the next begins, the address is the start of the next one.
bool RealModeMemory::room_in_block(uint32_t linear, uint32_t* room) const {
  bool found = false;
  // Starts at 1, since the program's own block does not count as allocated.
  for (size_t i = 1; i < blocks_.size(); ++i) {
    uint32_t start = blocks_[i].segment * 16;
    uint32_t end = blocks_[i].end() * 16;
    if (linear < start || linear > end)
      continue;
    found = true;
    *room = end - linear;
    // At a block's end the room is 0, so the search goes on: with blocks 1000h-1010h and
    // 1010h-1020h, linear 10100h ends up with the second one's 256 bytes.
    if (*room > 0)
      break;
  }
  return found;
}

}  // namespace host
