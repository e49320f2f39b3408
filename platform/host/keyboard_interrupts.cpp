// The keyboard path of the virtual PC: keyboard controller, interrupt controller, CPU interrupt
// flag, interrupt vectors, the BIOS keyboard routine behind vector 9 and the BIOS key queue, with
// the interrupt and keyboard functions of pc/platform.h.
#include "pc/pc_layout.h"
#include "pc/platform.h"
#include "platform/host/machine_fault.h"
#include "platform/host/machine_state.h"
#include "platform/host/scan_codes.h"

namespace host {

namespace {

constexpr int max_chain = 8;  // deeper means routines chain to each other in a loop
constexpr uint64_t key_wait_limit = 10 * 60 * dots_per_second;

bool same_address(FarAddress a, FarAddress b) {
  return a.offset == b.offset && a.segment == b.segment;
}

// While an interrupt routine runs: the CPU clears its interrupt flag when it takes an interrupt,
// and IRET brings the flag back as it was.
class InterruptContext {
 public:
  explicit InterruptContext(bool& enabled, int& depth)
      : enabled_(enabled), depth_(depth), saved_(enabled) {
    enabled_ = false;
    ++depth_;
  }
  ~InterruptContext() {
    --depth_;
    enabled_ = saved_;
  }
  InterruptContext(const InterruptContext&) = delete;
  InterruptContext& operator=(const InterruptContext&) = delete;

 private:
  bool& enabled_;
  int& depth_;
  bool saved_;
};

// Runs the routine placed at `routine`, as an interrupt or a chain from one enters it.
void dispatch(MachineState& s, FarAddress routine) {
  if (s.dispatch_depth >= max_chain) {
    machine_fault("interrupt routines chain to each other in a loop (at %04X:%04X)",
                  routine.segment, routine.offset);
  }
  ++s.dispatch_depth;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{s.dispatch_depth};
  for (const auto& [address, code] : s.routines) {
    if (same_address(address, routine))
      return code();
  }
  machine_fault("interrupt dispatched to %04X:%04X, where no routine is", routine.segment,
                routine.offset);
}

}  // namespace

void VirtualPc::key_event(uint8_t scan_code) {
  MachineState& s = *state_;
  if (s.keyboard_buffer.size() < keyboard_buffer_size)
    s.keyboard_buffer.push_back(scan_code);
  deliver_keys(s);
}

// Raises IRQ1 for each waiting code while the whole path is clear: line unmasked, CPU interrupts
// on, IRQ1 not in service, controller output buffer free. Never from inside a routine.
void deliver_keys(MachineState& s) {
  auto path_clear = [&s] {
    return !s.keyboard_buffer.empty() && !(s.interrupt_mask & keyboard_line) &&
           s.interrupts_enabled && !s.irq1_in_service && !s.output_buffer_full;
  };
  while (s.interrupt_depth == 0 && path_clear()) {
    s.keyboard_data = s.keyboard_buffer.front();
    s.keyboard_buffer.pop_front();
    s.output_buffer_full = true;
    s.irq1_in_service = true;
    InterruptContext context(s.interrupts_enabled, s.interrupt_depth);
    dispatch(s, vector_at(s, keyboard_interrupt));
  }
}

void VirtualPc::place_routine(FarAddress address, std::function<void()> routine) {
  for (auto& [placed, code] : state_->routines) {
    if (same_address(placed, address)) {
      code = std::move(routine);
      return;
    }
  }
  state_->routines.emplace_back(address, std::move(routine));
}

// F000:E987: takes the scan code, queues make codes, acknowledges, ends the interrupt.
void run_bios_keyboard_routine(MachineState& s) {
  uint8_t code = read_port(s, keyboard_data_port);
  if (!(code & key_release_bit))
    s.bios_keys.push(static_cast<uint16_t>(code << 8 | bios_ascii(code)));
  uint8_t control = read_port(s, keyboard_control_port);
  write_port(s, keyboard_control_port, control | keyboard_ack_bit);
  write_port(s, keyboard_control_port, control);
  write_port(s, pic_command_port, end_of_interrupt);
}

FarAddress vector_at(const MachineState& s, uint8_t number) {
  const uint8_t* entry = s.memory.bytes() + number * 4;
  return {static_cast<uint16_t>(entry[0] | entry[1] << 8),
          static_cast<uint16_t>(entry[2] | entry[3] << 8)};
}

void set_vector(MachineState& s, uint8_t number, FarAddress routine) {
  uint8_t* entry = s.memory.bytes() + number * 4;
  entry[0] = routine.offset & 0xFF;
  entry[1] = routine.offset >> 8;
  entry[2] = routine.segment & 0xFF;
  entry[3] = routine.segment >> 8;
}

}  // namespace host

using host::installed_state;
using host::MachineState;

void chain_interrupt(FarAddress routine) {
  MachineState& s = installed_state();
  if (s.interrupt_depth == 0) {
    host::machine_fault("chain_interrupt(%04X:%04X) called outside an interrupt routine",
                        routine.segment, routine.offset);
  }
  host::dispatch(s, routine);
}

void disable_interrupts() {
  installed_state().interrupts_enabled = false;
}

void enable_interrupts() {
  MachineState& s = installed_state();
  s.interrupts_enabled = true;
  host::deliver_keys(s);
}

FarAddress read_vector(uint8_t number) {
  return host::vector_at(installed_state(), number);
}

void write_vector(uint8_t number, FarAddress routine) {
  host::set_vector(installed_state(), number, routine);
}

FarAddress key_filter_entry() {
  return host::key_filter_address;
}

bool bios_key_waiting() {
  return !installed_state().bios_keys.empty();
}

// Interrupt 16h function 00h waits with interrupts enabled, as the BIOS does; virtual time moves
// edge by edge so that front ends can feed keys, up to a limit that stops a headless run hanging.
uint8_t bios_read_key() {
  MachineState& s = installed_state();
  uint64_t give_up = s.video_time + host::key_wait_limit;
  bool caller_enabled = s.interrupts_enabled;
  enable_interrupts();
  while (s.bios_keys.empty()) {
    if (s.video_time >= give_up) {
      host::machine_fault("bios_read_key: no key came in 10 minutes of machine time");
    }
    host::pass_next_edge(s);
  }
  s.interrupts_enabled = caller_enabled;
  uint16_t key = s.bios_keys.front();
  s.bios_keys.pop();
  return key & 0xFF;
}
