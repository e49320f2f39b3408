// Checkpoints of the demo's run: a ucontext stack for demo_main, and copies of that stack, the
// core's records (one linker section, core_records.ld) and the machine at retrace boundaries.
#include "programs/frontend/demo_checkpoints.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "frame/run_order.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#define VELMARIN_ASAN 1
#endif

// Between these two lie the writable data of every object of the core (core_records.ld).
extern "C" uint8_t velmarin_core_records_start[];
extern "C" uint8_t velmarin_core_records_end[];

namespace frontend {
namespace {

// As deep as a main thread's: the hooks run on it too (the window presents from them).
constexpr size_t stack_bytes = size_t{8} << 20;
// The System V ABI lets leaf code use 128 bytes below the stack pointer.
constexpr size_t red_zone = 128;

uint8_t* stack_pointer(const ucontext_t& context) {
#if defined(__x86_64__)
  return reinterpret_cast<uint8_t*>(context.uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
  return reinterpret_cast<uint8_t*>(context.uc_mcontext.sp);
#else
#error "checkpoints need the stack pointer of a saved context on this processor"
#endif
}

// The stack's and the records' bytes include the address sanitizer's poisoned red zones: they
// are copied as bytes, unchecked.
#if VELMARIN_ASAN
__attribute__((no_sanitize_address))
#endif
void copy_bytes(uint8_t* to, const uint8_t* from, size_t count) {
  for (size_t i = 0; i < count; ++i)
    to[i] = from[i];
}

#if VELMARIN_ASAN
__attribute__((no_sanitize_address))
#endif
bool same_bytes(const uint8_t* a, const uint8_t* b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (a[i] != b[i])
      return false;
  }
  return true;
}

// The C library's own swapcontext. The address sanitizer's stand-in warns on standard error the
// first time and forgets the red zones of the stack switched to; the fiber calls below tell it
// of every switch instead.
int switch_context(ucontext_t* from, const ucontext_t* to) {
#if VELMARIN_ASAN
  using Swap = int (*)(ucontext_t*, const ucontext_t*);
  static Swap libc_swap = [] {
    void* libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
    void* swap = libc ? dlsym(libc, "swapcontext") : nullptr;
    return swap ? reinterpret_cast<Swap>(swap) : &swapcontext;
  }();
  return libc_swap(from, to);
#else
  return swapcontext(from, to);
#endif
}

size_t records_size() {
  return static_cast<size_t>(velmarin_core_records_end - velmarin_core_records_start);
}

}  // namespace

struct DemoCheckpoints::Checkpoint {
  uint64_t frame = 0;
  ucontext_t context{};
  size_t stack_offset = 0;  // where the copied part begins, from the stack's base
  std::vector<uint8_t> stack;
  std::shared_ptr<const std::vector<uint8_t>> records;
  host::MachineSnapshot machine;
};

DemoCheckpoints::DemoCheckpoints(host::VirtualPc& pc, uint64_t interval)
    : pc_(pc), interval_(interval > 0 ? interval : 1), stack_(new uint8_t[stack_bytes]) {
  if (getcontext(&demo_) != 0)
    throw std::runtime_error("no context for the demo's stack");
  demo_.uc_stack.ss_sp = stack_.get();
  demo_.uc_stack.ss_size = stack_bytes;
  demo_.uc_link = nullptr;
  auto address = reinterpret_cast<uintptr_t>(this);
  makecontext(&demo_, reinterpret_cast<void (*)()>(&DemoCheckpoints::enter), 2,
              static_cast<unsigned>(address >> 32), static_cast<unsigned>(address));
  // The start: nothing run yet, the machine as it is made.
  host::install_machine(&pc_);
  take_checkpoint(0);
  resumable_ = true;
}

DemoCheckpoints::~DemoCheckpoints() = default;

void DemoCheckpoints::enter(unsigned high, unsigned low) {
  auto address = (uintptr_t{high} << 32) | uintptr_t{low};
  reinterpret_cast<DemoCheckpoints*>(address)->demo_side();
}

void DemoCheckpoints::demo_side() {
#if VELMARIN_ASAN
  __sanitizer_finish_switch_fiber(nullptr, &player_stack_bottom_, &player_stack_size_);
#endif
  try {
    return_code_ = pc_.run(demo_main);
  } catch (...) {
    thrown_ = std::current_exception();
  }
  to_player(Stop::ended);
  std::abort();  // an ended run is never switched to again, only put back from a checkpoint
}

void DemoCheckpoints::to_demo() {
  on_demo_stack_ = true;
#if VELMARIN_ASAN
  void* fake_stack = nullptr;
  __sanitizer_start_switch_fiber(&fake_stack, stack_.get(), stack_bytes);
#endif
  switch_context(&player_, &demo_);
#if VELMARIN_ASAN
  __sanitizer_finish_switch_fiber(fake_stack, nullptr, nullptr);
#endif
  on_demo_stack_ = false;
}

void DemoCheckpoints::to_player(Stop why) {
  stop_ = why;
#if VELMARIN_ASAN
  void* fake_stack = nullptr;
  __sanitizer_start_switch_fiber(why == Stop::ended ? nullptr : &fake_stack, player_stack_bottom_,
                                 player_stack_size_);
#endif
  switch_context(&demo_, &player_);
#if VELMARIN_ASAN
  __sanitizer_finish_switch_fiber(fake_stack, &player_stack_bottom_, &player_stack_size_);
#endif
}

int DemoCheckpoints::run() {
  if (!resumable_)
    throw std::logic_error("the demo's run has ended: restore a checkpoint first");
  thrown_ = nullptr;
  for (;;) {
    to_demo();
    if (stop_ == Stop::ended)
      break;
    take_checkpoint(checkpoint_due_);
  }
  resumable_ = false;
  if (thrown_) {
    std::exception_ptr thrown = thrown_;
    thrown_ = nullptr;
    std::rethrow_exception(thrown);
  }
  return return_code_;
}

void DemoCheckpoints::retrace_started(uint64_t frame) {
  if (!on_demo_stack_ || frame % interval_ != 0 || frame <= checkpoints_.back().frame)
    return;
#if VELMARIN_ASAN
  // Frames the sanitizer keeps off the stack (detect_stack_use_after_return) would be missed:
  // seeks then go from the start.
  if (__asan_get_current_fake_stack() != nullptr)
    return;
#endif
  checkpoint_due_ = frame;
  to_player(Stop::checkpoint);
}

// On the player's stack, the demo stopped in `demo_`.
void DemoCheckpoints::take_checkpoint(uint64_t frame) {
  const Checkpoint* previous = checkpoints_.empty() ? nullptr : &checkpoints_.back();
  std::optional<host::MachineSnapshot> machine =
      host::snapshot_machine(previous ? &previous->machine : nullptr);
  if (!machine)
    return;
  Checkpoint checkpoint;
  checkpoint.frame = frame;
  checkpoint.context = demo_;
  uint8_t* base = stack_.get();
  uint8_t* from = stack_pointer(demo_) - red_zone;
  if (from < base || from > base + stack_bytes)
    throw std::logic_error("the demo's stack pointer lies outside its stack");
  checkpoint.stack_offset = static_cast<size_t>(from - base);
  checkpoint.stack.resize(stack_bytes - checkpoint.stack_offset);
  copy_bytes(checkpoint.stack.data(), from, checkpoint.stack.size());
  if (previous &&
      same_bytes(previous->records->data(), velmarin_core_records_start, records_size())) {
    checkpoint.records = previous->records;
  } else {
    auto records = std::make_shared<std::vector<uint8_t>>(records_size());
    copy_bytes(records->data(), velmarin_core_records_start, records->size());
    checkpoint.records = std::move(records);
  }
  checkpoint.machine = std::move(*machine);
  checkpoints_.push_back(std::move(checkpoint));
}

uint64_t DemoCheckpoints::restore(uint64_t frame) {
  if (on_demo_stack_)
    throw std::logic_error("a checkpoint is put back only between runs");
  size_t index = 0;
  while (index + 1 < checkpoints_.size() && checkpoints_[index + 1].frame <= frame)
    ++index;
  const Checkpoint& checkpoint = checkpoints_[index];
  host::install_machine(&pc_);
  host::restore_machine(checkpoint.machine);
  copy_bytes(velmarin_core_records_start, checkpoint.records->data(), records_size());
  uint8_t* base = stack_.get();
#if VELMARIN_ASAN
  // The frames put back are not the ones whose red zones the sanitizer marked.
  ASAN_UNPOISON_MEMORY_REGION(base, stack_bytes);
#endif
  copy_bytes(base + checkpoint.stack_offset, checkpoint.stack.data(), checkpoint.stack.size());
  demo_ = checkpoint.context;
#if defined(__x86_64__)
  // The saved floating-point state is the context's own copy, not the checkpoint's.
  demo_.uc_mcontext.fpregs = &demo_.__fpregs_mem;
#endif
  resumable_ = true;
  return checkpoint.frame;
}

size_t DemoCheckpoints::count() const {
  return checkpoints_.size();
}

size_t DemoCheckpoints::bytes_held() const {
  size_t bytes = 0;
  const Checkpoint* previous = nullptr;
  for (const Checkpoint& checkpoint : checkpoints_) {
    bytes += sizeof(Checkpoint) + checkpoint.stack.size() +
             checkpoint.machine.own_bytes(previous ? &previous->machine : nullptr);
    if (!previous || previous->records != checkpoint.records)
      bytes += checkpoint.records->size();
    previous = &checkpoint;
  }
  return bytes;
}

}  // namespace frontend
