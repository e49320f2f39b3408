// A copy of the installed machine's state between two of the demo's steps (memory, DAC, video
// timeline, interrupt controller, keyboard, BIOS key queue), to put back later on the same
// machine. Memory is kept in pages; a page equal to the previous snapshot's is shared with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "platform/host/bios_key_queue.h"
#include "platform/host/real_mode_memory.h"
#include "platform/host/vga_dac.h"

namespace host {

constexpr size_t snapshot_page_bytes = 4096;
constexpr size_t snapshot_pages = RealModeMemory::size / snapshot_page_bytes;

struct MachineSnapshot {
  using Page = std::array<uint8_t, snapshot_page_bytes>;
  std::array<std::shared_ptr<const Page>, snapshot_pages> pages;
  std::shared_ptr<const RealModeMemory> blocks;  // only its block list counts
  uint16_t last_allocation_request = 0;
  VgaDac dac;
  uint8_t video_mode = 0;
  uint64_t video_time = 0;
  bool status_read = false;
  bool last_retrace = false;
  uint64_t retraces_seen = 0;
  uint8_t interrupt_mask = 0;
  bool irq1_in_service = false;
  bool interrupts_enabled = true;
  int interrupt_depth = 0;
  int dispatch_depth = 0;
  std::deque<uint8_t> keyboard_buffer;
  uint8_t keyboard_data = 0;
  bool output_buffer_full = false;
  uint8_t keyboard_control = 0;
  BiosKeyQueue bios_keys;

  // The bytes this snapshot holds that `previous` does not share.
  size_t own_bytes(const MachineSnapshot* previous) const;
};

// The installed machine's state, sharing unchanged pages with `previous` (may be null). None
// while a file is open: an open file's place is the host's, not the machine's.
std::optional<MachineSnapshot> snapshot_machine(const MachineSnapshot* previous);
// Puts `snapshot` back on the installed machine (the one it was taken from). The clock, the
// hooks and the open files are not part of it.
void restore_machine(const MachineSnapshot& snapshot);

}  // namespace host
