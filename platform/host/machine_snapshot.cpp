// Machine snapshots, field by field of MachineState.
#include "platform/host/machine_snapshot.h"

#include <cstring>

#include "platform/host/machine_state.h"

namespace host {

// Compares page pointers, not contents: a page adds nothing when both snapshots hold the same
// pointer, as snapshot_machine arranges for unchanged pages. If two pages differ, the sum grows by
// 2 * snapshot_page_bytes; with a null `previous` every page counts.
size_t MachineSnapshot::own_bytes(const MachineSnapshot* previous) const {
  size_t bytes = sizeof(MachineSnapshot) + keyboard_buffer.size();
  for (size_t i = 0; i < snapshot_pages; ++i) {
    if (!previous || previous->pages[i] != pages[i])
      bytes += snapshot_page_bytes;
  }
  return bytes;
}

std::optional<MachineSnapshot> snapshot_machine(const MachineSnapshot* previous) {
  MachineState& s = installed_state();
  // The snapshot has no field for DOS handles or their file positions, so none is taken while a
  // handle is open.
  if (s.files.open_count() != 0)
    return std::nullopt;
  MachineSnapshot snapshot;
  const uint8_t* bytes = s.memory.bytes();
  for (size_t i = 0; i < snapshot_pages; ++i) {
    const uint8_t* page = bytes + i * snapshot_page_bytes;
    // Sharing the earlier page saves a copy, but it dereferences `previous->pages[i]`, so every
    // page of `previous` must be set.
    if (previous && std::memcmp(previous->pages[i]->data(), page, snapshot_page_bytes) == 0) {
      snapshot.pages[i] = previous->pages[i];
      continue;
    }
    auto copy = std::make_shared<MachineSnapshot::Page>();
    std::memcpy(copy->data(), page, snapshot_page_bytes);
    snapshot.pages[i] = std::move(copy);
  }
  if (previous && previous->blocks->same_blocks(s.memory))
    snapshot.blocks = previous->blocks;
  else
    snapshot.blocks = std::make_shared<const RealModeMemory>(s.memory);
  snapshot.last_allocation_request = s.last_allocation_request;
  snapshot.dac = s.dac;
  snapshot.video_mode = s.video_mode;
  snapshot.video_time = s.video_time;
  snapshot.status_read = s.status_read;
  snapshot.last_retrace = s.last_retrace;
  snapshot.retraces_seen = s.retraces_seen;
  snapshot.interrupt_mask = s.interrupt_mask;
  snapshot.irq1_in_service = s.irq1_in_service;
  snapshot.interrupts_enabled = s.interrupts_enabled;
  snapshot.interrupt_depth = s.interrupt_depth;
  snapshot.dispatch_depth = s.dispatch_depth;
  snapshot.keyboard_buffer = s.keyboard_buffer;
  snapshot.keyboard_data = s.keyboard_data;
  snapshot.output_buffer_full = s.output_buffer_full;
  snapshot.keyboard_control = s.keyboard_control;
  snapshot.bios_keys = s.bios_keys;
  return snapshot;
}

// Hooks, placed routines and DOS files stay as they are now. The interrupt vectors come back with
// the memory bytes, so a routine must still be placed wherever they point, or dispatch faults.
void restore_machine(const MachineSnapshot& snapshot) {
  MachineState& s = installed_state();
  uint8_t* bytes = s.memory.bytes();
  for (size_t i = 0; i < snapshot_pages; ++i)
    std::memcpy(bytes + i * snapshot_page_bytes, snapshot.pages[i]->data(), snapshot_page_bytes);
  s.memory.copy_blocks_from(*snapshot.blocks);
  s.last_allocation_request = snapshot.last_allocation_request;
  s.dac = snapshot.dac;
  s.video_mode = snapshot.video_mode;
  s.video_time = snapshot.video_time;
  s.status_read = snapshot.status_read;
  s.last_retrace = snapshot.last_retrace;
  s.retraces_seen = snapshot.retraces_seen;
  // Assigned directly because write_port would call deliver_keys, which could run a routine on a
  // half-restored machine.
  s.interrupt_mask = snapshot.interrupt_mask;
  s.irq1_in_service = snapshot.irq1_in_service;
  s.interrupts_enabled = snapshot.interrupts_enabled;
  // Only the counts return, not the C++ calls that raised them; while interrupt_depth is nonzero,
  // deliver_keys raises no key.
  s.interrupt_depth = snapshot.interrupt_depth;
  s.dispatch_depth = snapshot.dispatch_depth;
  s.keyboard_buffer = snapshot.keyboard_buffer;
  s.keyboard_data = snapshot.keyboard_data;
  s.output_buffer_full = snapshot.output_buffer_full;
  s.keyboard_control = snapshot.keyboard_control;
  s.bios_keys = snapshot.bios_keys;
}

}  // namespace host
