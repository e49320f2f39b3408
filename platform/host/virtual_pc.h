// A small virtual PC: exactly the resources the demo uses (memory, VGA frame buffer and DAC,
// retrace bit, interrupt controller, keyboard, BIOS key queue, DOS memory/file/print/exit
// services). The functions of pc/platform.h act on the machine installed with
// install_machine(); this class is what a front end holds and watches.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "platform/host/vga_timing.h"

namespace host {

struct MachineState;

// Where time comes from. A virtual clock jumps; a real one sleeps. Time is in VGA dot clocks.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t now() = 0;
  // Returns once now() >= dot. `idle` is called while a real clock waits (a window pumps events).
  virtual void wait_until(uint64_t dot, const std::function<void()>& idle) = 0;
};

// Time passes only when the demo waits: every jump goes straight to the next edge.
class VirtualClock : public Clock {
 public:
  uint64_t now() override { return now_; }
  void wait_until(uint64_t dot, const std::function<void()>&) override {
    if (dot > now_)
      now_ = dot;
  }

 private:
  uint64_t now_ = 0;
};

// How the demo ended: dos_exit unwinds the demo with this, VirtualPc::run catches it.
struct DemoExit {
  uint8_t return_code;
};

// Front ends observe the machine through these; any of them may be left empty.
struct MachineHooks {
  // Retrace `frame` (1, 2, ...) begins: screen and DAC stand as the frame's dump shows them.
  std::function<void(uint64_t frame)> retrace_started;
  // A real clock is waiting for the next edge: pump window events, feed key_event().
  std::function<void()> idle;
  // BIOS mode set: 0x13 graphics, 0x03 text (a window hides its picture).
  std::function<void(uint8_t mode)> mode_set;
  // The run order enters a state; `frame` is the number of retraces so far.
  std::function<void(uint64_t frame, const char* state)> state_entered;
  // For tests that check what the demo asks of the machine, in order: every port write, and
  // every DOS service by its function number (0x3D open, 0x3F read, ...).
  std::function<void(uint16_t port, uint8_t value)> port_written;
  std::function<void(uint8_t function)> dos_called;
  // Every DOS read: the bytes asked for and the bytes the block it lands in has room for.
  std::function<void(uint16_t asked, uint32_t room)> dos_read_asked;
};

// The BIOS keyboard routine that interrupt vector 9 points to at power-on.
constexpr FarAddress bios_keyboard_routine{0xE987, 0xF000};

class VirtualPc {
 public:
  // `directory` is where DOS finds files; `out` receives dos_print text with CR LF turned into
  // '\n'; `err` receives the explanation of a failed picture load.
  VirtualPc(Clock& clock, std::filesystem::path directory, std::FILE* out, std::FILE* err);
  ~VirtualPc();
  VirtualPc(const VirtualPc&) = delete;
  VirtualPc& operator=(const VirtualPc&) = delete;

  MachineHooks hooks;

  // Runs `entry` (the demo) on this machine until it calls dos_exit; returns the return code.
  int run(void (*entry)());

  // ---- what a front end reads
  const uint8_t* screen() const;                       // the 64000 visible bytes at A000:0000
  const std::array<uint8_t, dac_values>& dac() const;  // 256 x (r, g, b), 6-bit, as the DAC holds
  uint8_t video_mode() const;
  uint64_t retraces() const;  // retraces begun since the start
  uint64_t now() const;       // the clock, in dots

  // ---- the keyboard: a make (press) or break (release, code | 0x80) code, happening now
  void key_event(uint8_t scan_code);

  // ---- for tests: the machine's inner state
  uint8_t interrupt_mask() const;  // port 21h
  size_t bios_queue_length() const;
  uint16_t free_paragraphs() const;  // largest block dos_allocate could still give
  uint16_t open_files() const;
  // Code at a far address for an interrupt vector to point to, beside the BIOS keyboard routine
  // and key_filter_entry(); `routine` runs on dispatch (IRQ1 or chain_interrupt).
  void place_routine(FarAddress address, std::function<void()> routine);

 private:
  friend MachineState& installed_state();
  std::unique_ptr<MachineState> state_;
};

// The machine the platform functions of pc/platform.h act on (one at a time).
void install_machine(VirtualPc* pc);
VirtualPc& machine();

// Scan codes by name for tools and tests: "esc", "space", "enter", "a".."z", "0".."9", "f1"..,
// or "0xNN". Returns false for an unknown name.
bool scan_code_by_name(const std::string& name, uint8_t* code);

}  // namespace host
