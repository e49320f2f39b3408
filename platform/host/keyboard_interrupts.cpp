// The keyboard path of the virtual PC: keyboard controller, interrupt controller, CPU interrupt
// flag, interrupt vectors, the BIOS keyboard routine behind vector 9 and the BIOS key queue.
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

}  // namespace

void VirtualPc::key_event(uint8_t scan_code) {
  State& s = *state_;
  if (s.keyboard_buffer.size() < keyboard_buffer_size)
    s.keyboard_buffer.push_back(scan_code);
  deliver_keys();
}

// Raises IRQ1 for each waiting code while the whole path is clear: line unmasked, CPU interrupts
// on, IRQ1 not in service, controller output buffer free. Never from inside a routine.
void VirtualPc::deliver_keys() {
  State& s = *state_;
  auto path_clear = [&s] {
    return !s.keyboard_buffer.empty() && !(s.interrupt_mask & keyboard_irq_bit) &&
           s.interrupts_enabled && !s.irq1_in_service && !s.output_buffer_full;
  };
  while (s.interrupt_depth == 0 && path_clear()) {
    s.keyboard_data = s.keyboard_buffer.front();
    s.keyboard_buffer.pop_front();
    s.output_buffer_full = true;
    s.irq1_in_service = true;
    InterruptContext context(s.interrupts_enabled, s.interrupt_depth);
    dispatch(read_vector(9));
  }
}

// Runs the routine placed at `routine`, as an interrupt or a chain from one enters it.
void VirtualPc::dispatch(FarAddress routine) {
  State& s = *state_;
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

void VirtualPc::place_routine(FarAddress address, std::function<void()> routine) {
  for (auto& [placed, code] : state_->routines) {
    if (same_address(placed, address)) {
      code = std::move(routine);
      return;
    }
  }
  state_->routines.emplace_back(address, std::move(routine));
}

void VirtualPc::chain_interrupt(FarAddress routine) {
  if (state_->interrupt_depth == 0) {
    machine_fault("chain_interrupt(%04X:%04X) called outside an interrupt routine", routine.segment,
                  routine.offset);
  }
  dispatch(routine);
}

// F000:E987: takes the code from port 60h, queues make codes, acknowledges, ends the interrupt.
void VirtualPc::run_bios_keyboard_routine() {
  uint8_t code = port_in(0x60);
  if (!(code & 0x80))
    state_->bios_keys.push(static_cast<uint16_t>(code << 8 | bios_ascii(code)));
  uint8_t control = port_in(0x61);
  write_port(0x61, control | keyboard_ack_bit);
  write_port(0x61, control);
  write_port(0x20, 0x20);
}

void VirtualPc::disable_interrupts() {
  state_->interrupts_enabled = false;
}

void VirtualPc::enable_interrupts() {
  state_->interrupts_enabled = true;
  deliver_keys();
}

FarAddress VirtualPc::read_vector(uint8_t number) {
  const uint8_t* entry = state_->memory.bytes() + number * 4;
  return {static_cast<uint16_t>(entry[0] | entry[1] << 8),
          static_cast<uint16_t>(entry[2] | entry[3] << 8)};
}

void VirtualPc::write_vector(uint8_t number, FarAddress routine) {
  uint8_t* entry = state_->memory.bytes() + number * 4;
  entry[0] = routine.offset & 0xFF;
  entry[1] = routine.offset >> 8;
  entry[2] = routine.segment & 0xFF;
  entry[3] = routine.segment >> 8;
}

FarAddress VirtualPc::key_filter_entry() {
  return key_filter_address;
}

bool VirtualPc::bios_key_waiting() {
  return !state_->bios_keys.empty();
}

// Interrupt 16h function 00h waits with interrupts enabled, as the BIOS does; virtual time moves
// edge by edge so that front ends can feed keys, up to a limit that stops a headless run hanging.
uint8_t VirtualPc::bios_read_key() {
  State& s = *state_;
  uint64_t give_up = s.video_time + key_wait_limit;
  bool caller_enabled = s.interrupts_enabled;
  enable_interrupts();
  while (s.bios_keys.empty()) {
    if (s.video_time >= give_up) {
      machine_fault("bios_read_key: no key came in 10 minutes of machine time");
    }
    pass_next_edge();
  }
  s.interrupts_enabled = caller_enabled;
  uint16_t key = s.bios_keys.front();
  s.bios_keys.pop();
  return key & 0xFF;
}

}  // namespace host
