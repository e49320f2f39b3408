// The inner state of the virtual PC, shared by the files that implement pc/platform.h on it,
// and the machine's own steps that more than one of those files takes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "pc/pc_layout.h"
#include "platform/host/bios_key_queue.h"
#include "platform/host/dos_files.h"
#include "platform/host/real_mode_memory.h"
#include "platform/host/vga_dac.h"
#include "platform/host/virtual_pc.h"

namespace host {

constexpr uint32_t screen_linear = uint32_t{screen_segment} * 16;
constexpr size_t keyboard_buffer_size = 16;  // codes the keyboard holds before dropping
// A program's code starts one paragraph-aligned PSP (256 bytes) above its block.
constexpr FarAddress key_filter_address{0x0100, RealModeMemory::program_segment + 0x10};

struct MachineState {
  MachineState(Clock& clock, std::filesystem::path directory, std::FILE* out, std::FILE* err,
               MachineHooks& hooks)
      : clock(clock), out(out), err(err), hooks(hooks), files(std::move(directory)) {}

  Clock& clock;
  std::FILE* out;
  std::FILE* err;
  MachineHooks& hooks;  // the owning VirtualPc's

  RealModeMemory memory;
  DosFiles files;
  uint16_t last_allocation_request = 0;

  VgaDac dac;
  uint8_t video_mode = video_mode_text;  // DOS starts the program in text mode
  uint64_t video_time = 0;               // the retrace timeline as the demo has seen it, in dots
  bool status_read = false;              // the input status port has been read before
  bool last_retrace = false;             // what that read returned
  uint64_t retraces_seen = 0;            // retrace_started has run for 1 .. retraces_seen

  uint8_t interrupt_mask = 0xB8;  // at boot: timer, keyboard, cascade, floppy open
  bool irq1_in_service = false;
  bool interrupts_enabled = true;  // the CPU's interrupt flag
  int interrupt_depth = 0;         // > 0 while an interrupt routine runs
  int dispatch_depth = 0;          // routines entered by one interrupt, chains included

  std::deque<uint8_t> keyboard_buffer;  // codes the keyboard has not sent yet
  uint8_t keyboard_data = 0;            // the keyboard data port
  bool output_buffer_full = false;      // the controller holds a code not yet acknowledged
  uint8_t keyboard_control = 0;         // the keyboard control port

  BiosKeyQueue bios_keys;

  // What runs where an interrupt vector may point.
  std::vector<std::pair<FarAddress, std::function<void()>>> routines;
};

// The state of the installed machine; a machine fault when none is installed.
MachineState& installed_state();

// The I/O port map. write_port is also the machine's own BIOS code writing, which the
// port_written hook does not report.
uint8_t read_port(MachineState& s, uint16_t port);
void write_port(MachineState& s, uint16_t port, uint8_t value);
void set_vector(MachineState& s, uint8_t number, FarAddress routine);
FarAddress vector_at(const MachineState& s, uint8_t number);

// The BIOS keyboard routine at F000:E987, where vector 9 points at power-on.
void run_bios_keyboard_routine(MachineState& s);
// Raises IRQ1 for the codes the keyboard holds, as far as the path to the CPU is clear.
void deliver_keys(MachineState& s);
// Runs retrace_started for every retrace the demo's timeline has moved past.
void catch_up_retraces(MachineState& s);
// Moves the demo's timeline to its next retrace edge, waiting for the clock to get there.
void pass_next_edge(MachineState& s);
// The input status port: the retrace bit, and the one place where virtual time passes.
uint8_t read_input_status(MachineState& s);

// `count` bytes at segment:offset, which must lie inside one block from dos_allocate.
uint8_t* allocated_bytes(MachineState& s, uint16_t segment, uint16_t offset, uint32_t count,
                         const char* service);

}  // namespace host
