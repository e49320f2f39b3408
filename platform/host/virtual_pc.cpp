// The virtual PC as a whole: construction, running the demo, the installed machine and what front
// ends read. Its I/O ports are io_ports.cpp's.
#include "platform/host/virtual_pc.h"

#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "platform/host/machine_fault.h"
#include "platform/host/machine_state.h"
#include "run/demo.h"

namespace host {

namespace {

// Platform functions take no machine argument, so they find theirs through this one pointer, which
// does not own it. The constructor wires up the keyboard routines, and run() installs the machine
// and executes the demo until it exits. The readers at the end use their own object's state,
// installed or not.
VirtualPc* installed = nullptr;

}  // namespace

// The state keeps references to `clock` and to this object's hooks, so the clock must outlive the
// machine.
VirtualPc::VirtualPc(Clock& clock, std::filesystem::path directory, std::FILE* out, std::FILE* err)
    : state_(std::make_unique<MachineState>(clock, std::move(directory), out, err, hooks)) {
  set_vector(*state_, keyboard_interrupt, bios_keyboard_routine);
  place_routine(bios_keyboard_routine, [this] { run_bios_keyboard_routine(*state_); });
  place_routine(key_filter_address, [this] {
    if (&machine() != this)
      machine_fault("key_filter would run on another machine than this");
    key_filter();
  });
}

VirtualPc::~VirtualPc() {
  // Another machine installed since then stays installed.
  if (installed == this)
    installed = nullptr;
}

void install_machine(VirtualPc* pc) {
  installed = pc;
}

VirtualPc& machine() {
  if (!installed)
    machine_fault("a platform function was called with no machine installed");
  return *installed;
}

MachineState& installed_state() {
  return *machine().state_;
}

// The machine stays installed afterwards. Exceptions other than DemoExit pass through to the
// caller.
int VirtualPc::run(void (*entry)()) {
  install_machine(this);
  try {
    entry();
  } catch (const DemoExit& exit) {
    return exit.return_code;
  }
  machine_fault("the demo returned without ending through dos_exit");
}

// Points into live memory, so later writes show through it.
const uint8_t* VirtualPc::screen() const {
  return state_->memory.bytes() + screen_linear;
}
const std::array<uint8_t, dac_values>& VirtualPc::dac() const {
  return state_->dac.values();
}
uint8_t VirtualPc::video_mode() const {
  return state_->video_mode;
}
// Counts on the demo's timeline, which can lag behind the clock that now() reads.
uint64_t VirtualPc::retraces() const {
  return state_->retraces_seen;
}
uint64_t VirtualPc::now() const {
  return state_->clock.now();
}

uint8_t VirtualPc::interrupt_mask() const {
  return state_->interrupt_mask;
}
size_t VirtualPc::bios_queue_length() const {
  return state_->bios_keys.size();
}
uint16_t VirtualPc::free_paragraphs() const {
  return state_->memory.largest_free();
}
uint16_t VirtualPc::open_files() const {
  return state_->files.open_count();
}

}  // namespace host
