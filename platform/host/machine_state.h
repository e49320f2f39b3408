// The inner state of the virtual PC, shared by the files that implement VirtualPc.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "platform/host/bios_key_queue.h"
#include "platform/host/dos_files.h"
#include "platform/host/real_mode_memory.h"
#include "platform/host/vga_dac.h"
#include "platform/host/virtual_pc.h"

namespace host {

constexpr uint32_t screen_linear = 0xA0000;
constexpr uint32_t screen_bytes_visible = 320 * 200;
constexpr uint8_t keyboard_irq_bit = 0x02;   // IRQ1 in the interrupt controller's mask
constexpr uint8_t keyboard_ack_bit = 0x80;   // port 61h bit 7
constexpr size_t keyboard_buffer_size = 16;  // codes the keyboard holds before dropping
// A program's code starts one paragraph-aligned PSP (256 bytes) above its block.
constexpr FarAddress key_filter_address{0x0100, RealModeMemory::program_segment + 0x10};

struct VirtualPc::State {
  State(Clock& clock, std::filesystem::path directory, std::FILE* out, std::FILE* err)
      : clock(clock), out(out), err(err), files(std::move(directory)) {}

  Clock& clock;
  std::FILE* out;
  std::FILE* err;

  RealModeMemory memory;
  DosFiles files;
  uint16_t last_allocation_request = 0;

  VgaDac dac;
  uint8_t video_mode = 0x03;   // DOS starts the program in text mode
  uint64_t video_time = 0;     // the retrace timeline as the demo has seen it, in dots
  bool status_read = false;    // port 3DAh has been read before
  bool last_retrace = false;   // what that read returned
  uint64_t retraces_seen = 0;  // retrace_started has run for 1 .. retraces_seen

  uint8_t interrupt_mask = 0xB8;  // port 21h at boot: timer, keyboard, cascade, floppy open
  bool irq1_in_service = false;
  bool interrupts_enabled = true;  // the CPU's interrupt flag
  int interrupt_depth = 0;         // > 0 while an interrupt routine runs
  int dispatch_depth = 0;          // routines entered by one interrupt, chains included

  std::deque<uint8_t> keyboard_buffer;  // codes the keyboard has not sent yet
  uint8_t keyboard_data = 0;            // port 60h
  bool output_buffer_full = false;      // the controller holds a code not yet acknowledged
  uint8_t port_61 = 0;

  BiosKeyQueue bios_keys;

  // What runs where an interrupt vector may point.
  std::vector<std::pair<FarAddress, std::function<void()>>> routines;
};

}  // namespace host
