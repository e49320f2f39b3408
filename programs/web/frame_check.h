// A check run: the demo on the virtual clock with the recorder's keys, its automatic Escape and
// its frame limit, handing over each listed frame as the recorder would dump it (the 64000 screen
// bytes, then the 768 DAC values) and each state the run order enters.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "frame/pc_layout.h"
#include "platform/host/virtual_pc.h"
#include "programs/frontend/key_player.h"
#include "programs/frontend/run_plan.h"

namespace web {

constexpr size_t raw_frame_bytes = size_t{screen_bytes} + dac_values;

struct CheckSinks {
  std::function<void(uint64_t frame, const uint8_t* raw, size_t size)> frame;
  std::function<void(uint64_t frame, const char* state)> state;
};

class FrameCheck {
 public:
  FrameCheck(const frontend::RunPlan& options, host::VirtualPc& pc, CheckSinks sinks);

  // Sets the machine's hooks and hands it the keys due before the start.
  void attach();
  // After the run: hands over the "last" frame unless it went already.
  void finish();
  // After finish: the frames asked for that the run never reached, worded as the recorder
  // remarks on them, or empty.
  std::string remark() const;

 private:
  void retrace_started(uint64_t frame);
  void state_entered(uint64_t frame, const char* state);

  const frontend::RunPlan& options_;
  host::VirtualPc& pc_;
  CheckSinks sinks_;
  frontend::KeyPlayer keys_;
  std::array<uint8_t, raw_frame_bytes> latest_{};
  uint64_t latest_frame_ = 0;
  bool latest_sent_ = false;
};

}  // namespace web
